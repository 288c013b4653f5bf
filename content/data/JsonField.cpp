/*
 * Walks a parsed JSON document and checks every value on the way out. Each field carries a pointer
 * into the document plus the file name and path, which operator[] and Elements extend as they step
 * down. The typed accessors pass through Value, which stops an absent field, then test the shape
 * and range. Failures go through Fail, mostly by way of Expected, which words the message.
 */
#include "content/data/JsonField.h"

#include <cmath>
#include <sstream>

#include "content/data/DataError.h"
#include "content/models/PlaneColors.h"
#include "engine/platform/BoundedJson.h"

namespace {

// Stream output keeps six significant digits and drops trailing zeros, so the limit 0.2f prints as
// 0.2 although its double value is about 0.200000003. A limit of 1000000 prints as 1e+06.
std::string FormatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

JsonField::JsonField(const nlohmann::json* value, std::string file, std::string path)
    : value_(value), file_(std::move(file)), path_(std::move(path)) {}

// The caller must keep the returned document in a variable, since the fields made from it only
// point into it.
nlohmann::json JsonField::ParseDocument(std::string_view text, const std::string& file) {
    BoundedJson::Error error;
    std::optional<nlohmann::json> document = BoundedJson::Parse(text, error);
    if (!document) throw DataError(file, BoundedJson::DottedPath(error.path), error.problem);
    return std::move(*document);
}

JsonField JsonField::Root(const nlohmann::json& document, const std::string& file) {
    return JsonField(&document, file, "");
}

void JsonField::Fail(const std::string& problem) const {
    throw DataError(file_, path_, problem);
}

void JsonField::Expected(const std::string& what) const {
    // Absence has to be handled first: Describe dereferences value_, and Fail does not return.
    if (!value_) Fail("missing, expected " + what);
    Fail("expected " + what + ", got " + Describe());
}

// Needs a present field. An array of up to 4 entries is written out, one of 5 becomes "an array of
// 5", and a text longer than 40 keeps its first 40 characters and gains "...".
std::string JsonField::Describe() const {
    const nlohmann::json& v = *value_;
    if (v.is_object()) return "an object";
    if (v.is_array())
        return v.size() <= 4 ? BoundedJson::Describe(v) : "an array of " + std::to_string(v.size());
    if (v.is_string()) {
        std::string text = v.get<std::string>();
        return text.size() <= 40 ? Quoted(text) : Quoted(text.substr(0, 40) + "...");
    }
    return BoundedJson::Describe(v);
}

const nlohmann::json& JsonField::Value(const std::string& what) const {
    if (!value_) Expected(what);
    return *value_;
}

// Stepping into an absent or non-object parent fails at the parent's path; only the last key may
// be absent. The root's path is empty, so its children get no leading dot: "levels", then
// "levels[3].reward".
JsonField JsonField::operator[](std::string_view key) const {
    const nlohmann::json& v = Value("an object");
    if (!v.is_object()) Expected("an object");
    const std::string name = BoundedJson::Cut(key, 40);  // a key is the file's text: keep the line short
    std::string childPath = path_.empty() ? name : path_ + "." + name;
    // The lookup uses the full key; the shortened name serves the path alone.
    auto it = v.find(key);
    return JsonField(it == v.end() ? nullptr : &*it, file_, std::move(childPath));
}

// Does not throw: an absent field or a non-object gives false. A key holding JSON null counts as
// there, so reading it reports a wrong shape and not a missing value.
bool JsonField::Has(std::string_view key) const {
    return value_ && value_->is_object() && value_->contains(key);
}

void JsonField::ExpectKeys(std::initializer_list<std::string_view> known) const {
    const nlohmann::json& v = Value("an object");
    if (!v.is_object()) Expected("an object");
    for (auto it = v.begin(); it != v.end(); ++it) {
        bool listed = false;
        for (std::string_view name : known)
            listed = listed || it.key() == name;
        // Failing through the child field puts the unknown key itself at the end of the reported
        // path.
        if (!listed) (*this)[it.key()].Fail("unknown key " + Quoted(BoundedJson::Cut(it.key(), 40)));
    }
}

// nlohmann::json sorts object keys, so the members come in key order and not in the order of the
// file.
std::vector<std::pair<std::string, JsonField>> JsonField::Members() const {
    const nlohmann::json& v = Value("an object");
    if (!v.is_object()) Expected("an object");
    std::vector<std::pair<std::string, JsonField>> out;
    for (auto it = v.begin(); it != v.end(); ++it)
        out.emplace_back(it.key(), (*this)[it.key()]);
    return out;
}

// The wording follows the limits: (4, 4) gives "an array of 4 entries", (1, 8) gives "an array of
// 1 to 8 entries", and (1) alone gives "an array of at least 1 entry". SIZE_MAX stands for no
// upper limit.
std::vector<JsonField> JsonField::Elements(size_t minCount, size_t maxCount) const {
    std::string what = "an array";
    if (minCount == maxCount) {
        what = "an array of " + std::to_string(minCount) + " entries";
    } else if (maxCount != SIZE_MAX) {
        what = "an array of " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " entries";
    } else if (minCount > 0) {
        what = "an array of at least " + std::to_string(minCount) + (minCount == 1 ? " entry" : " entries");
    }
    const nlohmann::json& v = Value(what);
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) Expected(what);
    std::vector<JsonField> out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out.emplace_back(&v[i], file_, path_ + "[" + std::to_string(i) + "]");
    return out;
}

bool JsonField::Bool() const {
    const nlohmann::json& v = Value("true or false");
    if (!v.is_boolean()) Expected("true or false");
    return v.get<bool>();
}

int JsonField::Int(int min, int max) const {
    const std::string what = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    const nlohmann::json& v = Value(what);
    if (!v.is_number()) Expected(what);
    // Going through double lets 5.0 pass as 5 while 5.5 fails. The range is tested before the cast
    // because converting an out-of-range double to int is undefined.
    double d = v.get<double>();
    if (d != std::floor(d) || d < min || d > max) Expected(what);
    return static_cast<int>(d);
}

float JsonField::Number(float min, float max) const {
    const std::string what = "a number from " + FormatNumber(min) + " to " + FormatNumber(max);
    const nlohmann::json& v = Value(what);
    if (!v.is_number()) Expected(what);
    double d = v.get<double>();
    // NaN would slip through both comparisons, hence the separate finite test. Checking the double
    // first keeps huge values away from the cast to float.
    if (!std::isfinite(d) || d < min || d > max) Expected(what);
    return static_cast<float>(d);
}

std::string JsonField::String() const {
    const nlohmann::json& v = Value("a text");
    if (!v.is_string() || v.get<std::string>().empty()) Expected("a text");
    return v.get<std::string>();
}

// Matching is exact, case included, so callers can compare the result with the same spellings.
// Expected never returns, which is why no return follows it.
std::string JsonField::OneOf(std::initializer_list<std::string_view> names) const {
    std::string what = "one of";
    bool first = true;
    for (std::string_view name : names) {
        what += (first ? " " : ", ") + Quoted(name);
        first = false;
    }
    const nlohmann::json& v = Value(what);
    if (v.is_string())
        for (std::string_view name : names)
            if (v.get<std::string>() == name) return std::string(name);
    Expected(what);
}

glm::vec3 JsonField::Vec3() const {
    const std::string what = "an array of 3 numbers";
    const nlohmann::json& v = Value(what);
    if (!v.is_array() || v.size() != 3) Expected(what);
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        // A bad component is reported on the array as a whole, which Describe prints in full at
        // this length.
        if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) Expected(what);
        out[i] = v[i].get<float>();
    }
    return out;
}

glm::vec3 JsonField::Vec3(float min, float max) const {
    // The shape is checked first, so the loop only has to deal with the range.
    glm::vec3 out = Vec3();
    for (int i = 0; i < 3; ++i)
        if (out[i] < min || out[i] > max)
            Expected("an array of 3 numbers from " + FormatNumber(min) + " to " + FormatNumber(max));
    return out;
}

glm::vec4 JsonField::Rgba() const {
    // Reading each part as its own field makes an error name the component, such as index [3] for
    // alpha.
    std::vector<JsonField> parts = Elements(4, 4);
    glm::vec4 out;
    for (int i = 0; i < 4; ++i)
        out[i] = parts[static_cast<size_t>(i)].Number(0.0f, 1.0f);
    return out;
}

glm::vec4 JsonField::HexColor() const {
    const std::string what = "a colour written \"#RRGGBB\" or \"#RRGGBBAA\"";
    const nlohmann::json& v = Value(what);
    if (!v.is_string()) Expected(what);
    std::optional<glm::vec4> color = PlaneColors::ParseHex(v.get<std::string>());
    if (!color) Expected(what);
    return *color;
}

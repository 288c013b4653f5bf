/*
 * Reads JSON within limits on size and depth, and turns failures into short problem texts, with a
 * path to the spot where one is known. Parse checks the byte count, then lets the library's SAX
 * parser drive a builder that places each value in the document and ends the parse at the first
 * refusal. ReadFile only loads bytes, so its result still has to go through Parse. The remaining
 * functions turn values and paths into text of limited length for messages.
 */
#include "engine/platform/BoundedJson.h"

#include <fstream>
#include <system_error>

using nlohmann::json;

namespace {

constexpr size_t kProblemChars = 160;
constexpr size_t kKeyChars = 40;
constexpr size_t kPathChars = 120;

std::string Megabytes(size_t bytes) {
    // The shift rounds down, so 1572864 bytes read as "1 MB".
    return std::to_string(bytes >> 20) + " MB";
}

// Builds the document as the parser reads it, refusing what the limits forbid. Never throws: a refusal
// stops the parse with the error filled in.
class BoundedBuilder : public nlohmann::json_sax<json> {
public:
    BoundedBuilder(int maxDepth, BoundedJson::Error& error) : maxDepth_(maxDepth), error_(error) {}

    json root;

    // A handler's result steers the parser: true goes on, false ends the parse. Plain values add
    // no depth, so Put has nothing to refuse.
    bool null() override { return Put(json(nullptr)); }
    bool boolean(bool value) override { return Put(json(value)); }
    bool number_integer(number_integer_t value) override { return Put(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Put(json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Put(json(value)); }
    bool string(string_t& value) override { return Put(json(std::move(value))); }
    bool binary(binary_t& value) override { return Put(json(std::move(value))); }

    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        Frame& top = frames_.back();
        // Stored before the duplicate check, so the path that Refuse builds ends in the repeated
        // name.
        top.key = name;
        if (top.value->contains(name)) return Refuse("duplicate key \"" + BoundedJson::Cut(name, 40) + "\"");
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        if (ex.id == 406) {  // a number beyond what a double holds, such as 1e400
            // The library's message holds the number in single quotes; only the part between them
            // is kept. Going through Refuse gives this error a path, unlike the syntax errors
            // below.
            const size_t quote = what.find('\'');
            std::string number = quote == std::string::npos ? what : what.substr(quote + 1);
            if (!number.empty() && number.back() == '\'') number.pop_back();
            return Refuse("a number too large to read: " + BoundedJson::Cut(number, 40));
        }
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
        const std::string marker = "parse error at ";
        if (size_t at = what.find(marker); at != std::string::npos) what = what.substr(at + marker.size());
        // The message already tells the line and column, so no path is given.
        error_.path.clear();
        error_.problem = BoundedJson::Cut("not valid JSON: " + what, kProblemChars);
        return false;
    }

private:
    // One open container. The pointer leads into the document and stays good because a container
    // gains elements only while it is the innermost one, when no frame points at a child of it.
    struct Frame {
        json* value;
        std::string key;  // the member being read, for objects
    };

    // Stores the value where the parse stands: as the root, at the end of the open array, or under
    // the open object's last key. The address returned lets Open point its frame at the stored
    // container, not at the moved-from argument.
    json* Place(json&& value) {
        if (frames_.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& top = frames_.back();
        if (top.value->is_array()) {
            top.value->push_back(std::move(value));
            return &top.value->back();
        }
        json& slot = (*top.value)[top.key];
        slot = std::move(value);
        return &slot;
    }

    bool Put(json&& value) {
        Place(std::move(value));
        return true;
    }

    bool Open(json&& container) {
        // Checked before placing anything: with a limit of 2, "[[" opens two frames and a third
        // "[" is refused.
        if (static_cast<int>(frames_.size()) >= maxDepth_)
            return Refuse("nested deeper than " + std::to_string(maxDepth_) + " levels");
        json* placed = Place(std::move(container));
        frames_.push_back({placed, {}});
        return true;
    }

    bool Close() {
        frames_.pop_back();
        return true;
    }

    // Rebuilds the path from the open frames, outermost first; an index of -1 marks a key step.
    // When the value after `{"a":[1,[2,` is refused, the outer array has size 2 less its open
    // child, giving 1, and the inner has size 1, giving 1: a, 1, 1.
    bool Refuse(std::string problem) {
        error_.path.clear();
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            // An open child is already the array's last element; the innermost array's next one is not.
            const size_t inner = i + 1 < frames_.size() ? 1 : 0;
            if (frame.value->is_array())
                error_.path.push_back({"", static_cast<long long>(frame.value->size() - inner)});
            else
                error_.path.push_back({frame.key, -1});
        }
        error_.problem = BoundedJson::Cut(problem, kProblemChars);
        return false;
    }

    int maxDepth_;
    BoundedJson::Error& error_;
    std::vector<Frame> frames_;
};

// The budget is tested between elements, so a huge value stops early, but the text may run past
// it; Describe makes the final cut.
void DescribeInto(const json& value, std::string& out, size_t budget) {
    if (out.size() > budget) return;
    if (value.is_object() || value.is_array()) {
        const bool object = value.is_object();
        out += object ? '{' : '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= budget; ++it) {
            if (!first) out += ',';
            first = false;
            if (object)
                out += json(BoundedJson::Cut(it.key(), budget))
                           .dump(-1, ' ', false, json::error_handler_t::replace) +
                       ":";
            DescribeInto(*it, out, budget);
        }
        out += object ? '}' : ']';
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // Cutting by bytes can split a UTF-8 character; the replace handler then writes a
        // substitute where dump would otherwise throw.
        out += json(text.substr(0, budget)).dump(-1, ' ', false, json::error_handler_t::replace);
    } else {
        out += value.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

}  // namespace

std::optional<json> BoundedJson::Parse(std::string_view text, Error& error, Limits limits) {
    error = {};
    if (text.size() > limits.maxBytes) {
        error.problem = "larger than the " + Megabytes(limits.maxBytes) + " limit (" +
                        std::to_string(text.size()) + " bytes)";
        return std::nullopt;
    }
    BoundedBuilder builder(limits.maxDepth, error);
    try {
        // The root is handed over only after a complete parse, so a refused document yields none
        // of its parts.
        if (json::sax_parse(text.begin(), text.end(), &builder)) return std::move(builder.root);
    } catch (const json::exception& e) {  // not expected of a SAX parse, but never let one through
        error.path.clear();
        error.problem = Cut(std::string("not valid JSON: ") + e.what(), kProblemChars);
    }
    if (error.problem.empty()) error.problem = "not valid JSON";
    return std::nullopt;
}

std::optional<std::string> BoundedJson::ReadFile(const std::filesystem::path& path, std::string& problem,
                                                 size_t maxBytes) {
    std::error_code ec;
    // This form reports failure through `ec` instead of throwing, and follows symbolic links to
    // what they point at.
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        problem = "there is no such file";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        problem = "it is a folder, not a file";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        // A pipe would hold the game until something writes to it, a device may never end.
        problem = "it is not a regular file (a pipe or a device)";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "it can't be opened for reading";
        return std::nullopt;
    }
    std::string text;
    char chunk[1 << 16];
    // The last read usually falls short and fails, yet gcount still tells what arrived: 70000
    // bytes come as 65536 and then 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        // Counting what was read also holds for a file that grows meanwhile; at most one chunk
        // beyond the limit is ever kept in memory.
        if (text.size() > maxBytes) {
            problem = "it is larger than the " + Megabytes(maxBytes) + " limit";
            return std::nullopt;
        }
    }
    // Reaching the end sets only the eof and fail bits, so the bad bit means a real read error.
    if (in.bad()) {
        problem = "reading it failed";
        return std::nullopt;
    }
    return text;
}

std::string BoundedJson::Describe(const json& value, size_t maxChars) {
    std::string out;
    DescribeInto(value, out, maxChars);
    return Cut(out, maxChars);
}

std::string BoundedJson::Cut(std::string_view text, size_t maxChars) {
    if (text.size() <= maxChars) return std::string(text);
    // The dots count towards the limit: 12 characters cut to 10 keep 7 and "...". With a limit of
    // 3 or less only the dots remain.
    return std::string(text.substr(0, maxChars > 3 ? maxChars - 3 : 0)) + "...";
}

// Steps a, 1, b become "a[1].b". Each key is cut on its own first, so one long name can't crowd
// out the rest.
std::string BoundedJson::DottedPath(const std::vector<Step>& path) {
    std::string out;
    for (const Step& step : path) {
        if (step.index >= 0)
            out += "[" + std::to_string(step.index) + "]";
        else
            out += (out.empty() ? "" : ".") + Cut(step.key, kKeyChars);
        if (out.size() > kPathChars) break;
    }
    return Cut(out, kPathChars);
}

// The same steps become "/a/1/b" here, and an empty path becomes "/".
std::string BoundedJson::PointerPath(const std::vector<Step>& path) {
    std::string out;
    for (const Step& step : path) {
        out += "/" + (step.index >= 0 ? std::to_string(step.index) : Cut(step.key, kKeyChars));
        if (out.size() > kPathChars) break;
    }
    return out.empty() ? "/" : Cut(out, kPathChars);
}

// Ready to go in front of the problem text: "/a/1: ", or nothing when there is no path.
std::string BoundedJson::Where(const Error& error) {
    return error.path.empty() ? std::string() : PointerPath(error.path) + ": ";
}

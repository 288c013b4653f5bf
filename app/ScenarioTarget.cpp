/*
 * Turns one word of a scenario script into a target and back. The punctuation decides the kind in
 * a fixed order: an opening quote makes a text, a dot in a word with no slash makes a reference,
 * and whatever is left is a scene path. On a bad word Parse sets error, which must not be null,
 * and returns nothing.
 */
#include "app/ScenarioTarget.h"

#include <cctype>

namespace {

bool IsIdentifier(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// "field" or "field[3]", or a member of a record in a list: "levels[3].lockIcon"
bool IsField(const std::string& s) {
    // Splits after the first "].": "levels[3].lockIcon" becomes "levels[3]", checked by one more
    // call, and "lockIcon", which must be a plain identifier.
    if (const size_t member = s.find("]."); member != std::string::npos)
        return IsField(s.substr(0, member + 1)) && IsIdentifier(s.substr(member + 2));
    const size_t open = s.find('[');
    if (open == std::string::npos) return IsIdentifier(s);
    // At least one digit has to sit between the brackets: "a[]" gives 3 > 2 and is refused, "a[3]"
    // gives 3 > 3 and passes.
    if (s.back() != ']' || open + 2 > s.size() - 1) return false;
    for (size_t i = open + 1; i + 1 < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return IsIdentifier(s.substr(0, open));
}

}  // namespace

std::optional<ScenarioTarget> ScenarioTarget::Parse(const std::string& word, std::string* error) {
    ScenarioTarget target;
    if (word.empty()) {
        *error = "a target is missing";
        return std::nullopt;
    }
    if (word.front() == '"') {
        // A lone quote is both the first and the last character, hence the size test.
        if (word.size() < 2 || word.back() != '"') {
            *error = "the text target " + word + " has no closing quote";
            return std::nullopt;
        }
        target.kind = Kind::Text;
        target.text = word.substr(1, word.size() - 2);
        if (target.text.empty()) {
            *error = "an empty text \"\" points at nothing";
            return std::nullopt;
        }
        return target;
    }
    const size_t dot = word.find('.');
    if (dot != std::string::npos && word.find('/') == std::string::npos) {
        target.kind = Kind::Ref;
        target.type = word.substr(0, dot);
        target.field = word.substr(dot + 1);
        if (!IsIdentifier(target.type) || !IsField(target.field)) {
            *error = "'" + word + "' is not Type.field (write /" + word + " for an object named so)";
            return std::nullopt;
        }
        return target;
    }
    target.kind = Kind::Path;
    target.path = word;
    // Refusing these keeps empty names out of the path, which would match no named object when it
    // is split at its slashes.
    if (word == "/" || word.find("//") != std::string::npos || word.back() == '/') {
        *error = "the scene path '" + word + "' has an empty name in it";
        return std::nullopt;
    }
    return target;
}

std::string ScenarioTarget::ToString() const {
    switch (kind) {
        case Kind::Text:
            return "\"" + text + "\"";
        case Kind::Ref:
            return type + "." + field;
        case Kind::Path:
            break;
    }
    return path;
}

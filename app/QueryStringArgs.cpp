/*
 * Turns a web address's query into the words a command line would have held. QueryStringArgs cuts
 * the text at each '&', splits each piece at its first '=', and decodes name and value separately.
 * The command line parser itself tells which options are switches, so no second list of them is
 * kept here.
 */
#include "app/QueryStringArgs.h"

#include "app/CommandLine.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            // Decoded in one pass, so "%2B" gives a plus sign that is not then turned into a
            // space.
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;  // a stray '%' stays as it is
        }
    }
    return out;
}

// An option that takes no value parses on its own; one that needs a value does not.
bool IsSwitch(const std::string& option) {
    // An unknown option fails here too, so it is passed on with its value for the command line to
    // judge.
    return ParseCommandLine({option}).ok();
}

}  // namespace

std::vector<std::string> QueryStringArgs(const std::string& query) {
    std::vector<std::string> args;
    size_t start = !query.empty() && query[0] == '?' ? 1 : 0;
    // The last piece sets start to size() + 1, which ends the loop; an empty query makes one pass
    // and adds nothing.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        // Decoding after the split keeps an encoded "%26" or "%3D" inside its value. Without '=',
        // substr takes the whole piece.
        const std::string name = PercentDecoded(pair.substr(0, equals));
        const bool hasValue = equals != std::string::npos;
        const std::string value = hasValue ? PercentDecoded(pair.substr(equals + 1)) : "";
        if (name.empty()) continue;
        const std::string option = "--" + name;
        if (IsSwitch(option) &&
            (value.empty() || value == "1" || value == "true" || value == "0" || value == "false")) {
            if (value != "0" && value != "false") args.push_back(option);
            continue;
        }
        // "level=3" becomes two words, "--level" and "3"; "level=" still passes an empty second
        // word.
        args.push_back(option);
        if (hasValue) args.push_back(value);
    }
    return args;
}

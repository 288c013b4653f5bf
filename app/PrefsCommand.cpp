/*
 * Reads, lists and changes stored settings from command line words. RunPrefsCommand matches the
 * command together with its operand count and hands over to List, Get or Set, whose return value
 * becomes the exit status. Results go to out and complaints to err, so a script can read the
 * output alone. Set parses the text strictly for the named kind before it touches the store, then
 * saves at once.
 */
#include "app/PrefsCommand.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>

#include "engine/store/Prefs.h"

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;
constexpr const char* kUsage = "usage: hangar24 prefs list | get KEY | set KEY int|float|text VALUE";

// The whole word must be the number: "12abc", " 12" and "" are refused.
template <typename Number>
std::optional<Number> ParseWhole(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and takes no leading space or plus sign. It stops at the first
    // character that doesn't fit: "1.5" read as an int gives 1 with ptr at the dot, so the ptr
    // test refuses it. A number out of range comes back as an error.
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Keeps one setting on one line of three tab-separated fields whatever its text holds.
std::string EscapeForList(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            // The backslash is escaped as well, so a real tab (written \t) and a typed backslash
            // followed by t (written \\t) stay distinct.
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                // The cast matters where char is signed: bytes from 0x80 up would compare as
                // negative and be taken for control bytes. As it is, UTF-8 text passes through
                // unchanged.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    // Any other control byte (a terminal escape) is written out, not sent to the terminal.
                    static const char* hex = "0123456789abcdef";
                    escaped += "\\x";
                    // High half first, then low: byte 0x1b gives 1 and 11, written as \x1b.
                    escaped += hex[static_cast<unsigned char>(c) >> 4];
                    escaped += hex[c & 15];
                } else {
                    escaped += c;
                }
        }
    }
    return escaped;
}

int List(std::ostream& out) {
    for (const PrefsEntry& entry : Prefs::All()) {
        out << EscapeForList(entry.key) << '\t' << PrefsKindName(entry.Kind()) << '\t'
            << EscapeForList(FormatPrefsValue(entry.value)) << '\n';
    }
    return kDone;
}

int Get(const std::string& key, std::ostream& out, std::ostream& err) {
    if (const std::optional<PrefsValue> value = Prefs::Find(key)) {
        // Printed as it is, without the escapes of List, so text holding a newline spans several
        // lines.
        out << FormatPrefsValue(*value) << '\n';
        return kDone;
    }
    err << "prefs: no setting \"" << key << "\"\n";
    return kFailed;
}

int Set(const std::string& key, const std::string& kindName, const std::string& text, std::ostream& err) {
    const std::optional<PrefsKind> kind = PrefsKindFromName(kindName);
    // Refused before anything is stored, as are the bad values below.
    if (!kind) {
        err << "prefs: unknown kind \"" << kindName << "\" (expected int, float or text)\n";
        return kBadUsage;
    }
    switch (*kind) {
        case PrefsKind::Int: {
            const std::optional<int> value = ParseWhole<int>(text);
            if (!value) {
                err << "prefs: \"" << text << "\" is not a whole number from -2147483648 to 2147483647\n";
                return kBadUsage;
            }
            Prefs::SetInt(key, *value);
            break;
        }
        case PrefsKind::Float: {
            const std::optional<float> value = ParseWhole<float>(text);
            // from_chars accepts "inf" and "nan" as floats, so finiteness needs its own test.
            if (!value || !std::isfinite(*value)) {
                err << "prefs: \"" << text << "\" is not a finite decimal number (like 0.5 or -3)\n";
                return kBadUsage;
            }
            Prefs::SetFloat(key, *value);
            break;
        }
        case PrefsKind::Text:
            // Any text will do, the empty one included.
            Prefs::SetString(key, text);
            break;
    }
    // Saved here so that a failed write shows in this command's exit status.
    if (!Prefs::Save()) {
        err << "prefs: could not write the stored settings"
            << (Prefs::Path().empty() ? "" : " at " + Prefs::Path()) << "\n";
        return kFailed;
    }
    return kDone;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::string command = args.empty() ? "" : args[0];
    // The empty case is split off because size() - 1 would wrap round to a huge unsigned number.
    const size_t operands = args.empty() ? 0 : args.size() - 1;
    if (command == "list" && operands == 0) return List(out);
    if (command == "get" && operands == 1) return Get(args[1], out, err);
    if (command == "set" && operands == 3) return Set(args[1], args[2], args[3], err);
    // A known command gets here only with the wrong operand count, such as "get" without a key.
    if (command == "list" || command == "get" || command == "set") {
        err << "prefs " << command << ": wrong number of arguments; " << kUsage << "\n";
    } else if (command.empty()) {
        err << kUsage << "\n";
    } else {
        err << "prefs: unknown command \"" << command << "\"; " << kUsage << "\n";
    }
    return kBadUsage;
}

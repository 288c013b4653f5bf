/*
 * Holds the small readers that the script parser is built on. A line passes through
 * WithoutComment, Trim and Words, and the resulting words go one by one to the number and time
 * readers, which return an empty optional for a word they refuse. Printable and FirstNonText share
 * one test of what counts as a printable character. Nothing is kept between calls.
 */
#include "app/ScenarioWords.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ScenarioWords {

// Quotes stay on the word so that later code can tell a quoted text from a plain word: press "Play
// now" gives two words, the second with its quotes. There is no escape for a quote inside a text.
// On an error the words found so far remain in the result.
Split Words(const std::string& line) {
    Split out;
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        size_t start = i;
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                out.error = "a quoted text has no closing quote";
                return out;
            }
            i = close + 1;
        } else {
            // A quote ends a plain word even without a space, so Foo"a b" becomes Foo and "a b".
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '"')
                ++i;
        }
        out.words.push_back(line.substr(start, i - start));
    }
    return out;
}

namespace {
// "#RRGGBB" as a word of its own: a colour, not the start of a comment.
bool ColourAt(const std::string& line, size_t i) {
    if (i > 0 && !std::isspace(static_cast<unsigned char>(line[i - 1]))) return false;
    // Seven characters must fit, and a space or the line's end must follow: "#FF8800" alone passes
    // with i + 7 equal to the size, while "#FF88001" is a comment.
    if (i + 7 > line.size() ||
        (i + 7 < line.size() && !std::isspace(static_cast<unsigned char>(line[i + 7]))))
        return false;
    for (size_t k = i + 1; k < i + 7; ++k)
        if (!std::isxdigit(static_cast<unsigned char>(line[k]))) return false;
    return true;
}
}  // namespace

// In "colour X #FF0000 # red" the cut is made at the second '#'. After a quote that is never
// closed the rest counts as quoted and is kept, so Words still finds the open quote and reports
// it.
std::string WithoutComment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted && !ColourAt(line, i)) return line.substr(0, i);
    }
    return line;
}

std::string Trim(const std::string& s) {
    // The '\r' is there for files with Windows line ends, where getline leaves it on the line.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool Quoted(const std::string& word) {
    // The size test keeps a lone quote from serving as both the opening and the closing one.
    return word.size() >= 2 && word.front() == '"' && word.back() == '"';
}

std::string Unquoted(const std::string& word) {
    return Quoted(word) ? word.substr(1, word.size() - 2) : word;
}

std::optional<double> Number(const std::string& word) {
    // from_chars reads plain decimal only (no "0x", no "inf"), and says "out of range" instead of
    // throwing.
    const char* first = word.data();
    const char* last = first + word.size();
    // from_chars takes a leading '-' but no '+', so the plus is skipped by hand.
    if (first != last && *first == '+') ++first;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(first, last, v);
    // The whole word must be used up, so "12px" is refused. An exponent is fine: "1e3" is 1000.
    if (ec != std::errc() || end != last || first == last || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> Int(const std::string& word) {
    const char* first = word.data();
    const char* last = first + word.size();
    if (first != last && *first == '+') ++first;
    int v = 0;
    // "3.5" stops at the point and 2147483648 is out of range for a 32-bit int; both are refused
    // and not rounded or cut.
    const auto [end, ec] = std::from_chars(first, last, v, 10);
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    return v;
}

std::optional<float> Float(const std::string& word) {
    const auto v = Number(word);
    if (!v) return std::nullopt;
    const double magnitude = std::abs(*v);
    if (magnitude > std::numeric_limits<float>::max()) return std::nullopt;
    // min() is the smallest normal float, so 1e-40 is refused and doesn't lose digits without
    // notice; zero itself is let through.
    if (magnitude != 0.0 && magnitude < std::numeric_limits<float>::min()) return std::nullopt;
    return static_cast<float>(*v);
}

std::optional<int64_t> Count(const std::string& word) {
    // At most seven digits reach stoll, which therefore can't throw for overflow. 1000000 is the
    // largest count taken.
    if (word.empty() || word.size() > 7 || word.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int64_t v = std::stoll(word);
    if (v > 1000000) return std::nullopt;
    return v;
}

// The word is a copy, so the optional 's' can be cut off while messages quote it as written: "5s"
// and "5" both give 5. Zero is allowed, and why is set only on failure.
std::optional<double> Seconds(std::string word, std::string* why) {
    const std::string written = word;
    if (!word.empty() && word.back() == 's') word.pop_back();
    const auto v = Number(word);
    if (!v || *v < 0) {
        *why = "'" + written + "' is not a number of seconds";
        return std::nullopt;
    }
    if (*v > kLongestWaitSeconds) {
        *why = "'" + written + "' is longer than the longest wait of a step, " +
               std::to_string(static_cast<int>(kLongestWaitSeconds)) +
               " s (move the device clock with clock +N instead)";
        return std::nullopt;
    }
    return v;
}

std::optional<int64_t> ClockShift(const std::string& word) {
    if (word.size() < 2) return std::nullopt;
    int64_t unit = 0;
    switch (word.back()) {
        case 's':
            unit = 1;
            break;
        case 'm':
            unit = 60;
            break;
        case 'h':
            unit = 3600;
            break;
        case 'd':
            unit = 86400;
            break;
        default:
            return std::nullopt;
    }
    auto v = Number(word.substr(0, word.size() - 1));
    // The limit applies before the unit: even 1000000d is 86400000000 s, which fits easily in
    // int64_t.
    if (!v || std::abs(*v) > 1.0e6) return std::nullopt;
    // Rounds to whole seconds, so "1.5h" is 5400, "-1d" is -86400 and "0.5s" becomes 1.
    return static_cast<int64_t>(std::llround(*v * static_cast<double>(unit)));
}

std::optional<int64_t> IsoMoment(const std::string& word) {
    // Exactly YYYY-MM-DDTHH:MM:SSZ, in UTC.
    if (word.size() != 20 || word[4] != '-' || word[7] != '-' || word[10] != 'T' || word[13] != ':' ||
        word[16] != ':' || word[19] != 'Z')
        return std::nullopt;
    auto field = [&](size_t at, size_t length) -> std::optional<int> {
        int v = 0;
        const auto [end, ec] = std::from_chars(word.data() + at, word.data() + at + length, v);
        // The number must fill its field to the end; "7:" in place of two digits stops early and
        // is refused.
        if (ec != std::errc() || end != word.data() + at + length) return std::nullopt;
        return v;
    };
    const auto year = field(0, 4), month = field(5, 2), day = field(8, 2);
    const auto hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                              std::chrono::day(static_cast<unsigned>(*day))};
    // ok() knows the length of each month, so 2027-02-30 is refused. A leap second written as :60
    // is refused as well.
    if (!date.ok() || *year < 1970 || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    const auto days = sys_days(date).time_since_epoch().count();
    // Days are counted from 1970-01-01, so 1970-01-02T00:00:01Z gives 86401. The cast comes before
    // the multiplication, as the seconds outgrow 32 bits in 2038.
    return static_cast<int64_t>(days) * 86400 + *hour * 3600 + *minute * 60 + *second;
}

namespace {

// The length of the printable character at text[i]: a plain ASCII one or a whole UTF-8 sequence that is
// not a control character; 0 for anything else.
size_t PrintableAt(const std::string& text, size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    if (byte >= 0x20 && byte < 0x7f)
        return 1;
    else if ((byte & 0xe0) == 0xc0 && byte >= 0xc2)
        length = 2;
    else if ((byte & 0xf0) == 0xe0)
        length = 3;
    else if ((byte & 0xf8) == 0xf0 && byte <= 0xf4)
        length = 4;
    // Zero length here means a control character or a byte that can't start a sequence; the second
    // test stops a sequence cut off by the end of the text before its bytes are read.
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return 0;
    // U+0080 to U+009F are control characters too (some terminals act on them).
    if (byte == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) return 0;
    return length;
}

}  // namespace

std::string Printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (const size_t length = PrintableAt(text, i)) {
            out.append(text, i, length);
            i += length;
            continue;
        }
        // Four characters such as \x1b and the closing null.
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[i]));
        out += escaped;
        // Moves on by one byte only, so a good character right after a bad byte is still shown
        // whole.
        ++i;
    }
    return out;
}

// Gives the byte offset of the first character that Printable would escape, except that line
// breaks and tabs are let through here. Empty text gives no offset.
std::optional<size_t> FirstNonText(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n' || text[i] == '\r' || text[i] == '\t') {
            ++i;
            continue;
        }
        const size_t length = PrintableAt(text, i);
        if (length == 0) return i;
        i += length;
    }
    return std::nullopt;
}

}  // namespace ScenarioWords

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The small readers every scenario line is made of: its words, and the numbers, seconds and clock
// values written in them. Each refuses what it can't read exactly rather than guessing.
namespace ScenarioWords {

// The longest any one step may wait or hold: a script that needs more moves the device clock instead.
inline constexpr double kLongestWaitSeconds = 3600.0;

struct Split {
    std::vector<std::string> words;  // a quoted text is one word and keeps its quotes
    std::string error;
};
Split Words(const std::string& line);
// The line without its comment: '#' outside quotes starts one, except in a colour word (#RRGGBB).
std::string WithoutComment(const std::string& line);
std::string Trim(const std::string& s);
bool Quoted(const std::string& word);
std::string Unquoted(const std::string& word);

// A finite decimal number ("2", "-0.5", "1e3").
std::optional<double> Number(const std::string& word);
// A whole number of digits with an optional sign, within a 32-bit int: "1e9" and "0x10" are not ints.
std::optional<int> Int(const std::string& word);
// A number a stored float can hold: neither overflowing nor so small that it would be stored as 0.
std::optional<float> Float(const std::string& word);
// A count: digits only, 0 to 1,000,000.
std::optional<int64_t> Count(const std::string& word);
// "1.5" or "1.5s", 0 to the longest wait; on a bad one, why.
std::optional<double> Seconds(std::string word, std::string* why);
// "+25h", "-1d", "90s", "+10m": seconds to move the device clock by.
std::optional<int64_t> ClockShift(const std::string& word);
// "2027-01-02T23:59:59Z": Unix seconds.
std::optional<int64_t> IsoMoment(const std::string& word);

// A text made safe to print on a terminal: control bytes and bytes that are not UTF-8 text are written
// as \xNN, so a script can't drive the terminal it is echoed to.
std::string Printable(const std::string& text);
// Where a text stops being one a person writes (a control byte other than tab and line ends, or bytes
// that are not UTF-8); empty when it is all text.
std::optional<size_t> FirstNonText(const std::string& text);

}  // namespace ScenarioWords

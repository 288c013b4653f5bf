/*
 * Turns numbers into config text and reads text back as a switch or a number. DoubleValue and
 * LongValue rest on NumberValue, which takes a text only if strtod consumes all of it, so "12abc"
 * gives 0. Only NumberValue tells such a text from a real 0.
 */
#include "engine/services/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

ConfigValue::ConfigValue(double value) {
    if (!std::isfinite(value)) {
        text_ = "0";
        return;
    }
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest text that reads back
    text_ = ec == std::errc() ? std::string(buffer, end) : "0";
}

ConfigValue ConfigValue::WithSource(ConfigValueSource source) const {
    ConfigValue copy = *this;
    copy.source_ = source;
    return copy;
}

bool ConfigValue::BooleanValue() const {
    std::string lower = text_;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" || lower == "on";
}

double ConfigValue::DoubleValue() const {
    return NumberValue().value_or(0.0);
}

std::optional<double> ConfigValue::NumberValue() const {
    // strtod skips leading blanks and would let " 5" pass, and an empty text would count as fully
    // read and give 0.
    if (text_.empty() || std::isspace(static_cast<unsigned char>(text_.front()))) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text_.c_str(), &end);
    if (end != text_.c_str() + text_.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

int64_t ConfigValue::LongValue() const {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
    // Plain integers stay exact here; 9007199254740993 would lose its last digit as a double.
    if (ec == std::errc() && end == text_.data() + text_.size()) return value;
    const double number = DoubleValue();  // "2.0" or "1e3" still read as whole numbers
    // Casting a double beyond int64_t is undefined, so "1e19" gives 0; "2.9" is cut to 2.
    if (number >= -9.2e18 && number <= 9.2e18) return static_cast<int64_t>(number);
    return 0;
}

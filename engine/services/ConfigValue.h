#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/services/ConfigValueSource.h"

// One remote configuration value. As with the real service, every value is kept as text and read as
// the kind the caller asks for: a text that is not a number reads as 0, a text that is not a known
// switch word reads as false.
class ConfigValue {
public:
    ConfigValue() = default;  // the static empty value
    ConfigValue(const char* text) : text_(text ? text : "") {}
    ConfigValue(std::string text) : text_(std::move(text)) {}
    ConfigValue(bool value) : text_(value ? "true" : "false") {}
    ConfigValue(int value) : text_(std::to_string(value)) {}
    ConfigValue(int64_t value) : text_(std::to_string(value)) {}
    ConfigValue(double value);

    ConfigValue WithSource(ConfigValueSource source) const;

    const std::string& StringValue() const { return text_; }
    // True for "1", "true", "t", "yes", "y", "on" in any case; false for everything else.
    bool BooleanValue() const;
    // The whole text as a number; 0 when it is not one.
    double DoubleValue() const;
    // The whole text as a finite number, or nothing when it is not one ("", "abc", "1e999").
    std::optional<double> NumberValue() const;
    int64_t LongValue() const;
    ConfigValueSource Source() const { return source_; }

    bool operator==(const ConfigValue& other) const { return text_ == other.text_; }

private:
    std::string text_;
    ConfigValueSource source_ = ConfigValueSource::Static;
};

#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The three kinds a stored setting can have. The order matches the alternatives of PrefsValue.
enum class PrefsKind { Int = 0, Float = 1, Text = 2 };

// One stored value: a 32-bit signed integer, a 32-bit float or a text.
using PrefsValue = std::variant<int, float, std::string>;

PrefsKind KindOf(const PrefsValue& value);
// "int", "float", "text": the names used in the settings file and by the prefs tool.
const char* PrefsKindName(PrefsKind kind);
std::optional<PrefsKind> PrefsKindFromName(std::string_view name);
// The value as text: decimal integers, the shortest float text that reads back to the same float, texts as
// they are.
std::string FormatPrefsValue(const PrefsValue& value);
// Same kind and same bits (so 0.0 and -0.0 differ, as they would once stored).
bool SamePrefsValue(const PrefsValue& a, const PrefsValue& b);

#pragma once

// Where a remote configuration value came from: nowhere (the static empty value), the registered
// defaults, or the activated server values.
enum class ConfigValueSource { Static, Default, Remote };

#pragma once

// Where a remote configuration value came from: nowhere (the static empty value), the registered
// defaults, or the activated server values. Refused: the server held a value of a kind the service
// cannot read (an array, an object, null); the value read is then the default, or the empty value, and
// a cached copy of the key is better kept than overwritten with it.
enum class ConfigValueSource { Static, Default, Remote, Refused };

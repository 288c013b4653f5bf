#pragma once

// A test device can pretend to be inside or outside the consent region.
enum class DebugGeography { Disabled, EEA, NotEEA };

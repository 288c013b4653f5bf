#pragma once

// The unit of the daily reward's waiting period.
enum class TimeFrame { Hours = 0, Minutes = 1, Seconds = 2 };

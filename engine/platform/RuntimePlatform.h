#pragma once

// The platform the game believes it runs on; a few branches (ad settings, store links) depend on it.
enum class RuntimePlatform { Android, IPhonePlayer, Desktop };

const char* RuntimePlatformName(RuntimePlatform platform);

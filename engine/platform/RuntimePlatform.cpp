/*
 * Turns a platform value into fixed text spelled like its enumerator; a number outside the enum
 * gives "?".
 */
#include "engine/platform/RuntimePlatform.h"

const char* RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::Desktop:
            return "Desktop";
    }
    return "?";
}

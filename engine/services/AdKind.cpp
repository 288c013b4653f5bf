/*
 * Maps each kind of ad to a fixed text; a value outside the enumeration falls past the switch and
 * gives "?".
 */
#include "engine/services/AdKind.h"

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::AppOpen:
            return "app-open";
        case AdKind::Banner:
            return "banner";
        case AdKind::MediumRectangle:
            return "medium rectangle";
    }
    return "?";
}

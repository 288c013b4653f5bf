/*
 * Turns a reachability value into fixed text spelled like its enumerator; a number outside the
 * enum gives "?", not null.
 */
#include "engine/platform/NetworkReachability.h"

const char* NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ViaCarrier:
            return "ViaCarrier";
        case NetworkReachability::ViaLocalArea:
            return "ViaLocalArea";
    }
    return "?";
}

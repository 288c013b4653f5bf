/*
 * Picks out the remote keys that hold ad unit ids and checks ids against an ASCII allow list,
 * which an empty id passes.
 */
#include "game/ads/AdUnitId.h"

#include <algorithm>

bool AdUnitId::IsAdUnitKey(const std::string& key) {
    return key.ends_with("_id");
}

bool AdUnitId::IsValid(const std::string& id) {
    return id.size() <= kLongest && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.' || c == '/' || c == ':' || c == '~';
           });
}

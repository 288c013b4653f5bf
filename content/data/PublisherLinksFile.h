#pragma once
#include <map>
#include <string>
#include <string_view>

#include "game/ads/AdsManager.h"

// Reads publisher_links.json: each publisher code with its more-games and privacy links, the ads
// manager's `publisherTable`. Links must be https addresses. Bad data throws a DataError.
class PublisherLinksFile {
public:
    static constexpr const char* kName = "publisher_links.json";

    static std::map<std::string, AdsManager::PublisherLinks> Parse(std::string_view text);
};

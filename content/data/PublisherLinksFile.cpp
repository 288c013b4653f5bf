/*
 * Builds the table of links keyed by publisher code, passing both links of an entry through the
 * same check.
 */
#include "content/data/PublisherLinksFile.h"

#include "content/data/JsonField.h"

namespace {

std::string ReadLink(const JsonField& field) {
    // A link left out becomes an empty string and is not an error.
    if (!field.present()) return {};
    std::string link = field.String();
    if (link.rfind("https://", 0) != 0 || link.size() <= 8)
        field.Fail("expected an https:// link, got " + field.Describe());
    return link;
}

}  // namespace

std::map<std::string, AdsManager::PublisherLinks> PublisherLinksFile::Parse(std::string_view text) {
    nlohmann::json document = JsonField::ParseDocument(text, kName);
    JsonField root = JsonField::Root(document, kName);
    root.ExpectKeys({"publishers"});
    std::map<std::string, AdsManager::PublisherLinks> table;
    for (const auto& [code, entry] : root["publishers"].Members()) {
        entry.ExpectKeys({"moreGames", "privacy"});
        table[code] = {ReadLink(entry["moreGames"]), ReadLink(entry["privacy"])};
    }
    return table;
}

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/data/GameData.h"
#include "content/scenes/ServicesBuilder.h"
#include "content/scenes/ServicesSetup.h"
#include "engine/services/RemoteValuesLoader.h"
#include "engine/services/SandboxProfile.h"

namespace {

// What the sandbox server hands out under the shipped profile with one of its variants laid over it.
std::map<std::string, std::string> ServedValues(const std::string& adsProfile) {
    ServicesSetup setup;
    setup.gameDataFolder = GameData::DefaultFolder();
    setup.adsProfile = adsProfile;
    SandboxProfile profile;
    std::string error;
    EXPECT_TRUE(ServicesBuilder::ReadProfile(setup, profile, &error)) << error;
    if (profile.remoteConfig.file.empty()) return profile.remoteConfig.values;
    const RemoteValuesResult read = RemoteValuesLoader::FromFile(profile.remoteConfig.file);
    EXPECT_TRUE(read.ok) << read.error;
    return read.values;
}

// MORE GAMES and PRIVACY look the served publisher code up in publisher_links.json: a code the file
// does not know shows the no-internet notice with the internet up. The shipped files must agree.
TEST(ShippedPublisherLinks, ThePublisherCodeEveryShippedProfileServesHasBothLinks) {
    const GameData data = GameData::Load(GameData::DefaultFolder());
    std::vector<std::string> profiles = {""};  // the shipped profile itself
    for (const auto& entry : std::filesystem::directory_iterator(GameData::DefaultFolder() / "ad_profiles"))
        if (entry.path().extension() == ".json") profiles.push_back(entry.path().stem().string());
    ASSERT_GT(profiles.size(), 1u);
    for (const std::string& name : profiles) {
        SCOPED_TRACE("profile " + (name.empty() ? std::string("ad_sandbox_profile.json") : name));
        const auto values = ServedValues(name);
        const auto code = values.find("store_name");
        ASSERT_NE(code, values.end()) << "the remote values serve a publisher code";
        const auto links = data.publisherLinks.find(code->second);
        ASSERT_NE(links, data.publisherLinks.end())
            << "publisher_links.json knows no publisher \"" << code->second << "\"";
        EXPECT_FALSE(links->second.moreGames.empty());
        EXPECT_FALSE(links->second.privacy.empty());
    }
}

}  // namespace

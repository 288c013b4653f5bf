#pragma once
#include <map>
#include <string>

#include "content/scenes/ServicesSetup.h"
#include "game/ads/AdsManager.h"

class GameTexts;
class PopUpManager;
struct GameData;
struct SandboxProfile;

// The one wiring of the services, for the game and its tests alike. SetUp gives the runtime's
// platform services their sandbox profile (the shipped file, with a named profile laid over it) and
// their sources; Build makes what every scene has: the sound-effect and music players, the reward
// pop-up, and the ads manager with its panels, remote configuration cache and consent companion, made
// only when none lives yet (it survives every scene load, so it comes up from whichever scene starts).
class ServicesBuilder {
public:
    // False with a one-line reason (an unknown profile, a values file that is not there).
    static bool SetUp(const ServicesSetup& setup, std::string* error = nullptr);
    // Switches the ad network's and consent's behaviour mid-run to another profile, keeping what the
    // services are doing; the scenario runner's "ads PROFILE" step.
    static bool SwitchAdProfile(const std::string& profile, std::string* error = nullptr);
    // The shipped profile with the named one laid over it.
    static bool ReadProfile(const ServicesSetup& setup, SandboxProfile& out, std::string* error = nullptr);
    // The profile names found in the data folder's ad_profiles/.
    static std::string KnownProfiles(const std::filesystem::path& gameDataFolder);

    // Returns the ads manager, the one kept from an earlier scene or the one made now.
    static AdsManager& Build(const GameData& data);
    // Gives the reward pop-up its notices' words; the test scenes that make their own pop-up use it too.
    static void SetNotices(PopUpManager& popUp, const GameTexts& texts);
    static AdsManager* BuildAdsManager(
        const GameTexts& texts, const std::map<std::string, AdsManager::PublisherLinks>& publisherLinks);

private:
    static void BuildSoundPlayers();
    static void BuildPopUp(const GameTexts& texts);
};

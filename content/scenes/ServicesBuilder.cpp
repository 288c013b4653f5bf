/*
 * Configures the platform services from layered JSON and builds the objects that go with every
 * scene. SetUp has ReadProfile merge and parse the profile, hands the result to the current
 * Services and remembers the data folder, which SwitchAdProfile reads later. Build makes new sound
 * players and a new pop-up on each call, but keeps a living ads manager and settings component,
 * then registers the store's payer. Profile failures come back as false with a one-line reason
 * that is also logged.
 */
#include "content/scenes/ServicesBuilder.h"

#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "content/data/GameData.h"
#include "content/scenes/CanvasOrder.h"
#include "content/scenes/RewardPayers.h"
#include "content/scenes/SettingsPanelsBuilder.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTheme.h"
#include "content/sounds/SoundRecipes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/Application.h"
#include "engine/platform/BoundedJson.h"
#include "engine/services/SandboxProfile.h"
#include "engine/services/Services.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsManager.h"
#include "game/ads/GDPRScript.h"
#include "game/ads/RemoteConfigManager.h"
#include "game/foundation/MusicManager.h"
#include "game/foundation/SoundManager.h"
#include "game/menu/PopUpManager.h"
#include "game/menu/Settings.h"

namespace {

constexpr const char* kProfileFile = "ad_sandbox_profile.json";
constexpr const char* kRemoteValuesFile = "remote_config.json";
constexpr const char* kProfilesFolder = "ad_profiles";

// The data folder of the last set-up, where a profile switched to mid-run is looked for.
std::filesystem::path& ProfilesDataFolder() {
    // Starts as the default folder, so a switch made before any set-up still has a place to look.
    // SetUp overwrites it through the returned reference.
    static std::filesystem::path folder = GameData::DefaultFolder();
    return folder;
}

// Returns false in every case, so a caller can report and leave in a single return statement. The
// reason reaches the log even when the caller passed no string for it.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    Log::Error("services", why);
    return false;
}

// An unreadable file and malformed text both give nullopt, with the reason already reported
// through Fail, so callers only have to return. The path leads both messages, which tells the
// shipped file and an overlay apart.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& path, std::string* error) {
    std::string problem;
    std::optional<std::string> text = BoundedJson::ReadFile(path, problem);
    if (!text) {
        Fail(error, path.string() + ": cannot be read (" + problem + ")");
        return std::nullopt;
    }
    BoundedJson::Error parseError;
    std::optional<nlohmann::json> document = BoundedJson::Parse(*text, parseError);
    if (!document) Fail(error, path.string() + ": " + BoundedJson::Where(parseError) + parseError.problem);
    return document;
}

}  // namespace

std::string ServicesBuilder::KnownProfiles(const std::filesystem::path& gameDataFolder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(gameDataFolder / kProfilesFolder, ec))
        if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list.empty() ? "none" : list;
}

// What `out` holds after a false result depends on the step that failed. It is untouched when a
// file could not be read or the overlay was refused; it holds the parsed profile, with built-in
// values in place of the bad ones, when settings were bad; and it holds the parsed profile with
// its own remote source when the remote override was refused.
bool ServicesBuilder::ReadProfile(const ServicesSetup& setup, SandboxProfile& out, std::string* error) {
    const std::filesystem::path folder =
        setup.gameDataFolder.empty() ? GameData::DefaultFolder() : setup.gameDataFolder;
    std::optional<nlohmann::json> merged = ReadJson(folder / kProfileFile, error);
    if (!merged) return false;
    std::string name = (folder / kProfileFile).string();
    if (!setup.adsProfile.empty()) {
        std::filesystem::path overlay = setup.adsProfile;
        // A setting that ends in .json is used as a path just as given; anything else is a name,
        // so "calm" becomes ad_profiles/calm.json inside the data folder.
        if (overlay.extension() != ".json") overlay = folder / kProfilesFolder / (setup.adsProfile + ".json");
        if (!std::filesystem::exists(overlay))
            return Fail(error, "no ad profile named '" + setup.adsProfile +
                                   "' (known: " + KnownProfiles(folder) + ")");
        std::optional<nlohmann::json> patch = ReadJson(overlay, error);
        if (!patch) return false;
        // This check has to come before the two steps below: erasing by key throws on a value that
        // is not an object, and merging a patch that is not an object would replace the whole
        // shipped profile with it.
        if (!patch->is_object())
            return Fail(error, overlay.string() + ": expected an object of profile settings");
        // Dropped so that the overlay's entry of this name never reaches the merged profile.
        patch->erase("_about");
        // Objects merge key by key, so an overlay lists only what differs: {"a":{"x":1,"y":2}}
        // patched with {"a":{"y":5}} gives {"a":{"x":1,"y":5}}. A null in the overlay removes the
        // key, and an array replaces the old one whole.
        merged->merge_patch(*patch);
        // Messages about the merged profile name both files, since a bad setting may come from
        // either.
        name += " + " + overlay.filename().string();
    }
    bool clean = false;
    out = SandboxProfile::Parse(merged->dump(), name, folder.string(), &clean);
    if (!clean)
        return Fail(error, name + ": has bad settings (see the log); the built-in values stand in for them");
    // The override replaces whichever source the merged profile named: each accepted branch sets
    // one of `url` and `file` and clears the other, so the two never compete. An empty setting
    // leaves the profile's own source alone.
    if (!setup.remoteConfig.empty()) {
        if (setup.remoteConfig.starts_with("http://") || setup.remoteConfig.starts_with("https://")) {
            out.remoteConfig.url = setup.remoteConfig;
            out.remoteConfig.file.clear();
        } else if (std::filesystem::exists(setup.remoteConfig)) {
            // A pipe or a device would hold every read of the values (a pipe until someone writes to it).
            if (!std::filesystem::is_regular_file(setup.remoteConfig))
                return Fail(error, "--remote-config: '" + setup.remoteConfig + "' is not a regular file");
            out.remoteConfig.url.clear();
            // Resolved now, against the working directory the path was given in, so later reads
            // don't depend on that directory staying the same.
            out.remoteConfig.file = std::filesystem::absolute(setup.remoteConfig).string();
        } else {
            return Fail(error, "--remote-config: '" + setup.remoteConfig +
                                   "' is neither an http(s) address nor a file that exists");
        }
    }
    return true;
}

bool ServicesBuilder::SetUp(const ServicesSetup& setup, std::string* error) {
    ServicesSetup resolved = setup;
    if (resolved.gameDataFolder.empty()) resolved.gameDataFolder = GameData::DefaultFolder();
    SandboxProfile profile;
    const bool ok = ReadProfile(resolved, profile, error);
    // Remembered even after a failure, so a later switch looks in the folder this run was given.
    ProfilesDataFolder() = resolved.gameDataFolder;
    Services& services = Services::Current();
    services.UseProfile(std::move(profile));
    services.SetDataFolder(resolved.outputFolder);
    // Only ever takes the connection away: with `offline` false the reachability stays as it was,
    // and is not set back to reachable.
    if (resolved.offline) Application::SetInternetReachability(NetworkReachability::NotReachable);
    return ok;
}

// Reads from the folder of the last set-up. Unlike SetUp, it leaves the services untouched when
// the profile can't be read or has bad settings. An empty name selects the shipped profile with
// nothing laid over it.
bool ServicesBuilder::SwitchAdProfile(const std::string& profileName, std::string* error) {
    ServicesSetup setup;
    setup.gameDataFolder = ProfilesDataFolder();
    setup.adsProfile = profileName;
    SandboxProfile profile;
    if (!ReadProfile(setup, profile, error)) return false;
    Services::Current().SwitchAdProfile(std::move(profile));
    return true;
}

AdsManager& ServicesBuilder::Build(const GameData& data) {
    BuildSoundPlayers();
    BuildPopUp(data.texts);
    AdsManager* ads =
        AdsManager::instance ? AdsManager::instance.get() : BuildAdsManager(data.texts, data.publisherLinks);
    if (!Settings::instance) SettingsPanelsBuilder::Build(data);
    // Runs for a kept manager as well as a new one, so it must come after the choice above.
    RewardPayers::RegisterStore(*ads);
    return *ads;
}

void ServicesBuilder::BuildSoundPlayers() {
    GameObject* soundObject = GameObject::Create("SoundManager");
    auto* source = soundObject->AddComponent<AudioSource>();
    // Off for both sources, so creating the objects starts no sound by itself.
    source->playOnAwake = false;
    auto* sound = soundObject->AddComponent<SoundManager>();
    sound->soundSource = source;
    sound->buttonClickSound = SoundRecipes::Get("click");
    sound->checkPointSound = SoundRecipes::Get("checkpoint");
    sound->alarmSound = SoundRecipes::Get("alarm");
    sound->levelComplete = SoundRecipes::Get("levelComplete");
    sound->levelFail = SoundRecipes::Get("levelFail");
    sound->starSound = SoundRecipes::Get("star");
    sound->planeExplosion = SoundRecipes::Get("explosion");
    sound->waterSpray = SoundRecipes::Get("waterSpray");
    sound->helpSound = SoundRecipes::Get("helpVoice");
    sound->engineExplode = SoundRecipes::Get("engineExplode");

    // Music gets an object and a source of its own, so its looping does not touch the source that
    // plays the effects.
    GameObject* musicObject = GameObject::Create("MusicManager");
    auto* musicSource = musicObject->AddComponent<AudioSource>();
    musicSource->playOnAwake = false;
    musicSource->SetLoop(true);
    auto* music = musicObject->AddComponent<MusicManager>();
    music->musicSource = musicSource;
    music->mainMenuSound = SoundRecipes::Get("menuMusic");
}

void ServicesBuilder::SetNotices(PopUpManager& popUp, const GameTexts& texts) {
    popUp.congratulationText = texts.Get("popup.congratulation");
    popUp.doubledText = texts.Get("popup.doubled");
    popUp.unlockedText = texts.Get("popup.unlocked");
    popUp.trialText = texts.Get("popup.trial");
    popUp.planeRewardText = texts.Get("popup.planeReward");
    popUp.coinsRewardText = texts.Get("popup.coinsReward");
    popUp.rewindText = texts.Get("popup.rewind");
}

void ServicesBuilder::BuildPopUp(const GameTexts& texts) {
    Canvas* canvas = UiKit::MakeCanvas("PopUpCanvas", CanvasOrder::kPopUps);
    auto* popUp = canvas->gameObject()->AddComponent<PopUpManager>();
    SetNotices(*popUp, texts);
    GameObject* panel = UiKit::ModalBackdrop("PopUpPanel", canvas->gameObject());
    GameObject* card =
        UiKit::Panel("Card", panel, UiBox::Centered({1060.0f, 520.0f}), UiTheme::panelSolid, UiTheme::radius);
    // Heading and message start empty; the pop-up keeps both labels so that it can write each
    // notice into them.
    popUp->heading =
        UiKit::Label("Heading", card, UiBox::At({0.5f, 1.0f}, {0.0f, -50.0f}, {820.0f, 100.0f}), "",
                     UiTheme::titleSize * 0.8f, UiTheme::gold, TextAnchor::MiddleCenter, true);
    popUp->message = UiKit::Label("Message", card, UiBox::Centered({980.0f, 160.0f}, {0.0f, 20.0f}), "",
                                  UiTheme::headingSize, UiTheme::text);
    Ref<PopUpManager> popUpRef = popUp;
    Button* simple =
        UiKit::TextButton("CloseButtonSimple", card, UiBox::At({0.5f, 0.0f}, {0.0f, 50.0f}, {360.0f, 110.0f}),
                          texts.Get("popup.ok"), UiTheme::action, [popUpRef] { popUpRef->BackFromPopUp(); });
    // Takes the same place as the plain close button but calls a different closing method. It
    // starts hidden, so the two don't cover each other; code that shows one has to hide the other.
    Button* daily = UiKit::TextButton(
        "CloseButtonDailyReward", card, UiBox::At({0.5f, 0.0f}, {0.0f, 50.0f}, {360.0f, 110.0f}),
        texts.Get("popup.collect"), UiTheme::good, [popUpRef] { popUpRef->BackFromPopUp2(); });
    daily->gameObject()->SetActive(false);
    popUp->popUpPanel = panel;
    popUp->CloseButtonSimple = simple->gameObject();
    popUp->CloseButtonDailyReward = daily->gameObject();
    GameObject* achievement = UiKit::Panel("AchievementUnlocked", canvas->gameObject(),
                                           UiBox::At({0.5f, 1.0f}, {0.0f, -40.0f}, {920.0f, 110.0f}),
                                           UiTheme::panelSolid, UiTheme::radius, false);
    // A notice only: touches go through it to the menu's buttons underneath.
    achievement->GetComponent<UiImage>()->raycastTarget = false;
    for (float side : {-1.0f, 1.0f})
        UiKit::Image(
            UiKit::Node("Star", achievement,
                        UiBox::At({0.5f + 0.5f * side, 0.5f}, {-side * 28.0f, 0.0f}, {64.0f, 64.0f})),
            UiTheme::gold, 0.0f, "star");
    UiKit::Label("Label", achievement, UiBox::Fill(), texts.Get("popup.achievementUnlocked"),
                 UiTheme::headingSize, UiTheme::gold, TextAnchor::MiddleCenter, true);
    // Slides down from above the screen's top edge, and back up.
    for (auto [id, fromY, toY, ease] : {std::tuple{"movedown", 200.0f, 0.0f, Ease::OutBack},
                                        std::tuple{"moveup", 0.0f, 200.0f, Ease::InQuad}}) {
        // Both slides live on the same object and are told apart by their id. Neither plays by
        // itself, since autoplay is off.
        auto* slide = achievement->AddComponent<Tween>();
        slide->id = id;
        slide->kind = TweenKind::Position;
        // Uses the fixed ends below and not the current position, so each slide covers the same
        // 200 units however often the two alternate.
        slide->startFromCurrent = false;
        slide->from = {0.0f, fromY, 0.0f, 0.0f};
        slide->to = {0.0f, toY, 0.0f, 0.0f};
        slide->duration = 0.45f;
        slide->ease = ease;
        slide->autoplay = false;
    }
    popUp->achievementUnlocked = achievement;
}

// Makes a new manager on every call. The test for a living one is in Build, so a direct caller has
// to make it.
AdsManager* ServicesBuilder::BuildAdsManager(
    const GameTexts& texts, const std::map<std::string, AdsManager::PublisherLinks>& publisherLinks) {
    // The manager's object holds its companions and panels, so they survive every scene load with it.
    Canvas* canvas = UiKit::MakeCanvas("AdsManager", CanvasOrder::kAds);
    GameObject* object = canvas->gameObject();
    auto* ads = object->AddComponent<AdsManager>();
    ads->publisherTable = publisherLinks;
    ads->remoteConfig = object->AddComponent<RemoteConfigManager>();
    ads->_consentController = object->AddComponent<GDPRScript>();
    ads->LoadingAdPanel = UiKit::Cover("LoadingAdPanel", object, texts.Get("ads.loadingAd"), "",
                                       glm::vec4(0.0f, 0.0f, 0.0f, 0.85f));
    // This notice is anchored to the bottom edge and the no-internet one to the top, so both can
    // show at once without overlapping.
    GameObject* noAd =
        UiKit::Panel("NoAdAvailablePanel", object, UiBox::At({0.5f, 0.0f}, {0.0f, 200.0f}, {1000.0f, 110.0f}),
                     UiTheme::panelSolid, UiTheme::radius, false);
    UiKit::Label("Label", noAd, UiBox::Fill(), texts.Get("ads.noAd"), UiTheme::bodySize, UiTheme::text,
                 TextAnchor::MiddleCenter, true);
    ads->NoAdAvailablePanel = noAd;
    GameObject* noInternet = UiKit::Panel("NoInternetNotification", object,
                                          UiBox::At({0.5f, 1.0f}, {0.0f, -30.0f}, {900.0f, 100.0f}),
                                          UiTheme::danger, UiTheme::radius, false);
    UiKit::Label("Label", noInternet, UiBox::Fill(), texts.Get("ads.noInternet"), UiTheme::bodySize,
                 UiTheme::text, TextAnchor::MiddleCenter, true);
    ads->noInternetNotification = noInternet;
    return ads;
}

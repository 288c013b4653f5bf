/*
 * Turns the text of ui_theme.json into a theme object and holds the one theme that the interface
 * draws with. Two tables pair each JSON key with a member pointer, and the same rows drive both
 * the check for stray keys and the reading of values. Parsing only returns a theme; nothing
 * changes on screen until it is passed to Show, which overwrites the shared copy that Shown hands
 * out. Until then Shown gives a theme with zeroed colours and sizes and no icons.
 */
#include "content/data/UiThemeFile.h"

#include <utility>

#include "content/data/JsonField.h"
#include "engine/render/Sprite.h"
#include "game/foundation/planeTypes.h"

namespace {

using ColourMember = glm::vec4 UiThemeFile::*;
using SizeMember = float UiThemeFile::*;

// The file's keys and where each lands; one table for reading and for the key check.
constexpr std::pair<const char*, ColourMember> kColours[] = {
    {"panel", &UiThemeFile::panel},
    {"panelSolid", &UiThemeFile::panelSolid},
    {"panelEdge", &UiThemeFile::panelEdge},
    {"backdrop", &UiThemeFile::backdrop},
    {"track", &UiThemeFile::track},
    {"text", &UiThemeFile::text},
    {"textDim", &UiThemeFile::textDim},
    {"action", &UiThemeFile::action},
    {"secondary", &UiThemeFile::secondary},
    {"good", &UiThemeFile::good},
    {"danger", &UiThemeFile::danger},
    {"warning", &UiThemeFile::warning},
    {"gold", &UiThemeFile::gold},
    {"checkpoint", &UiThemeFile::checkpoint},
    {"water", &UiThemeFile::water},
    {"missWarningBanner", &UiThemeFile::missWarningBanner},
    {"dangerBanner", &UiThemeFile::dangerBanner},
    {"grip", &UiThemeFile::grip},
    {"stickBase", &UiThemeFile::stickBase},
    {"stickRim", &UiThemeFile::stickRim},
    {"stickKnob", &UiThemeFile::stickKnob},
    {"rewardClaimed", &UiThemeFile::rewardClaimed},
    {"rewardToday", &UiThemeFile::rewardToday},
    {"rewardNext", &UiThemeFile::rewardNext},
    {"rewardLocked", &UiThemeFile::rewardLocked},
    {"splashSky", &UiThemeFile::splashSky},
};
// A new size needs its member in the header and a row here; without the row it stays 0 and its key
// in the file is refused as unknown.
constexpr std::pair<const char*, SizeMember> kSizes[] = {
    {"radius", &UiThemeFile::radius},           {"buttonRadius", &UiThemeFile::buttonRadius},
    {"titleSize", &UiThemeFile::titleSize},     {"headingSize", &UiThemeFile::headingSize},
    {"bodySize", &UiThemeFile::bodySize},       {"buttonTextSize", &UiThemeFile::buttonTextSize},
    {"readoutSize", &UiThemeFile::readoutSize}, {"smallSize", &UiThemeFile::smallSize},
};

// Every key of the object must be one the table names, and every name must be there.
template <typename Table>
void ExpectExactly(const JsonField& object, const Table& table) {
    // Catches extra keys only; a name absent from the object is left to the lookup in Parse.
    for (const auto& [name, field] : object.Members()) {
        bool known = false;
        for (const auto& entry : table)
            known = known || name == entry.first;
        if (!known) field.Fail("unknown key \"" + name + "\"");
    }
}

// Built on the first call, so it is ready however early another file's start-up code asks for it.
UiThemeFile& Installed() {
    static UiThemeFile theme;
    return theme;
}

}  // namespace

// Fills a local theme and leaves the installed one alone, so a failed parse does not disturb the
// look in use.
UiThemeFile UiThemeFile::Parse(std::string_view text) {
    nlohmann::json document = JsonField::ParseDocument(text, kName);
    JsonField root = JsonField::Root(document, kName);
    root.ExpectKeys({"colours", "sizes", "planeIcons"});
    JsonField colours = root["colours"];
    JsonField sizes = root["sizes"];
    // Checked before any value is read, so a misspelt "pannel" is reported by that name, not as a
    // missing "panel".
    ExpectExactly(colours, kColours);
    ExpectExactly(sizes, kSizes);
    UiThemeFile theme;
    for (const auto& [key, member] : kColours)
        theme.*member = colours[key].Rgba();  // the alpha spelt out: a see-through panel reads as one
    for (const auto& [key, member] : kSizes)
        theme.*member = sizes[key].Number(1.0f, 400.0f);  // pixels on the reference screen
    JsonField icons = root["planeIcons"];
    std::map<std::string, std::string> typeNames;
    // The map serves as a set of expected names, its values unused. The loop relies on plane types
    // running from 0 without gaps and on Normal being the last; a type added after it would be
    // refused as unknown.
    for (int t = 0; t <= static_cast<int>(planeTypes::Normal); ++t)
        typeNames[PlaneTypeName(static_cast<planeTypes>(t))] = "";
    for (const auto& [name, field] : icons.Members())
        if (!typeNames.contains(name)) field.Fail("unknown plane type \"" + name + "\"");
    // Walks the expected names, not the file's, so each type is looked up even if the file omits
    // it.
    for (const auto& [type, unused] : typeNames) {
        const std::string sprite = icons[type].String();
        // Checked at parse time so that a wrong sprite name is reported with its place in the
        // file.
        if (!SpriteFromName(sprite)) icons[type].Fail("no sprite named \"" + sprite + "\"");
        theme.planeIcons[type] = sprite;
    }
    return theme;
}

const UiThemeFile& UiThemeFile::Shown() {
    return Installed();
}

// Assigns into the same object, so references obtained earlier from Shown stay valid and see the
// new values.
void UiThemeFile::Show(const UiThemeFile& theme) {
    Installed() = theme;
}

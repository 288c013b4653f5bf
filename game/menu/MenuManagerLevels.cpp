// The level half of the menu: the 24 level buttons with their completed, next and locked looks, the
// level pages, the typed mission text, and the plane pre-selection for the level picked.
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/rig/FreeLookCamera.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/Required.h"
#include "game/foundation/PrefKeys.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PageFlip.h"

namespace {
// An empty Ref is skipped, so a level may lack any of its optional objects.
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

// LevelLocked is the index of the newest open level: levels below it count as completed, the level
// at it is open with empty stars, and those above it are locked. With 3 stored, levels 0 to 2 show
// stars, level 3 can be tapped, and level 4 onwards shows the lock icon and does not react.
void MenuManager::CheckLevelLock() {
    const int locked = Prefs::GetInt(PrefKeys::LevelLocked);
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        LevelsButton& level = levels[static_cast<size_t>(i)];
        const bool completed = i < locked;
        level.isUnlocked = i <= locked;
        if (level.levelButton) level.levelButton->interactable = level.isUnlocked;
        Show(level.levelNoText, level.isUnlocked);
        Show(level.lockIcon, !level.isUnlocked);
        Show(level.stars, completed);
        Show(level.emptyStars, !completed);
    }
    if (GameObject* first = EntryAt(levelsButtonContainer, 0)) first->SetActive(true);
    levelContainerNo = 0;
}

// Opens the panel with the newest open level already picked. This sets the stored level, the
// button look and the text, but neither Islevlselect nor the planes; ShowPlaneSelectionPanel runs
// SelectLevel later if that flag is still false.
void MenuManager::ShowLevelSelectionPanel() {
    if (TouchGuardBlocks()) return;
    Click();
    for (const Ref<GameObject>& page : levelsButtonContainer)
        Show(page, false);
    if (GameObject* first = EntryAt(levelsButtonContainer, 0)) first->SetActive(true);
    levelContainerNo = 0;
    ShowObject(menuPanel, false);
    cam->priority = 1;
    MenuCamera->priority = 0;
    StartCoroutine(ShowLoadingPanel(levelSelectionPanel));
    check = Prefs::GetInt(PrefKeys::LevelLocked);
    Prefs::SetInt(PrefKeys::LevelSelected, check);
    ChangeSprite(check);
    StartCoroutine(UpdateDescriptionText(check));
    // The newest level is picked already: its page is shown and the way on to the planes is open.
    ShowLevelPage(LevelPageOf(check));
    ShowObject(LevelStartButton, true);
}

// A page outside the list, including the -1 that LevelPageOf gives for a level with no page,
// leaves the shown page and levelContainerNo as they are.
void MenuManager::ShowLevelPage(int page) {
    if (page < 0 || page >= static_cast<int>(levelsButtonContainer.size())) return;
    levelContainerNo = page;
    PageFlip::ShowOnly(levelsButtonContainer, page);
}

// Climbs from the level's button through its parents until one of them is a page container, so a
// button may sit at any depth inside its page. The answer is -1 for an index outside the levels, a
// missing button, or a button outside the pages.
int MenuManager::LevelPageOf(int level) const {
    if (level < 0 || level >= static_cast<int>(levels.size())) return -1;
    const Ref<Button>& button = levels[static_cast<size_t>(level)].levelButton;
    for (GameObject* at = button ? button->gameObject() : nullptr; at; at = at->parent())
        for (size_t page = 0; page < levelsButtonContainer.size(); ++page)
            if (levelsButtonContainer[page].get() == at) return static_cast<int>(page);
    return -1;
}

void MenuManager::FollowShownLevelPage() {
    // The description and the pick follow the page: the level picked if it is on this page, else the
    // newest open level of the page, else (a page still locked) the page's first mission with no pick.
    // The page's levels are the ones whose buttons it holds.
    if (LevelPageOf(check) == levelContainerNo) {
        StartCoroutine(UpdateDescriptionText(check));
        ShowObject(LevelStartButton, levels[static_cast<size_t>(check)].isUnlocked);
        return;
    }
    int first = -1, open = -1;
    // Levels are scanned upwards, so first keeps the lowest level on the page and open ends at the
    // highest unlocked one. If the page holds levels 8 to 15 and 10 is the newest open level,
    // first is 8 and open is 10.
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        if (LevelPageOf(i) != levelContainerNo) continue;
        if (first < 0) first = i;
        if (levels[static_cast<size_t>(i)].isUnlocked) open = i;
    }
    if (open >= 0) {
        // SelectLevel updates the text and the start button itself, so nothing below may run after
        // it.
        SelectLevel(open);
        return;
    }
    // Only the text changes here: check and the stored level keep the earlier pick, and the hidden
    // start button closes the way on.
    if (first >= 0) StartCoroutine(UpdateDescriptionText(first));
    ShowObject(LevelStartButton, false);
}

void MenuManager::BackFromLevelSelectionPanel() {
    Click();
    if (TouchGuardBlocks()) return;
    ShowObject(levelSelectionPanel, false);
    ShowObject(menuPanel, true);
    // Reverses the two priorities that ShowLevelSelectionPanel set, so the pair must be changed
    // together in both methods.
    cam->priority = 0;
    MenuCamera->priority = 1;
}

void MenuManager::MoveLevelsContainerForward() {
    Click();
    const std::optional<int> next =
        PageFlip::Forward(levelContainerNo, static_cast<int>(levelsButtonContainer.size()));
    if (!next) return;
    levelContainerNo = *next;
    PageFlip::ShowOnly(levelsButtonContainer, levelContainerNo);
    FollowShownLevelPage();
}

void MenuManager::MoveLevelsContainerBackward() {
    Click();
    levelContainerNo = PageFlip::Backward(levelContainerNo, static_cast<int>(levelsButtonContainer.size()));
    PageFlip::ShowOnly(levelsButtonContainer, levelContainerNo);
    FollowShownLevelPage();
}

// The first plane offered after CantUseAnyPlane wins; later ones are ignored until that method
// clears isPlaneSelected again.
void MenuManager::PreSelect(int i) {
    if (isPlaneSelected) return;
    PlaneSelection(i);
    isPlaneSelected = true;
}

void MenuManager::SelectLevel(int a) {
    // An index outside the level or plane lists ends the pick where it is, without a word.
    try {
        check = a;
        Click();
        ChangeSprite(check);
        StartCoroutine(UpdateDescriptionText(check));
        // Must come before the loop below: it clears the previous level's canBeUse flags and
        // reopens PreSelect.
        CantUseAnyPlane();
        Islevlselect = true;
        ShowObject(LevelStartButton, true);
        Prefs::SetInt(PrefKeys::LevelSelected, a);
        const planeTypes t = levels.at(static_cast<size_t>(a)).currentType;
        const int type = static_cast<int>(t);
        // A type outside this range matches no plane group, so the pick ends with every plane
        // still barred.
        if (type < 0 || type > static_cast<int>(planeTypes::Normal)) return;
        for (int i = 0; i < static_cast<int>(planesButton.size()); ++i) {
            PlanesButtons& plane = planesButton[static_cast<size_t>(i)];
            // A Normal level admits each plane except helicopters and pre-selects the first Normal
            // plane. A level of another type admits only planes of that same type and pre-selects
            // the first of them. canBeUse is set before PreSelect because PlaneSelection reads it.
            if (t == planeTypes::Normal) {
                plane.canBeUse = true;
                if (plane.currentType == planeTypes::Normal) PreSelect(i);
                if (plane.currentType == planeTypes::Helicopter) plane.canBeUse = false;
            } else if (plane.currentType == t) {
                plane.canBeUse = true;
                PreSelect(i);
            }
        }
        // The buttons are dealt to their pages first, since FocusPlayersPlane finds the page to
        // show from the button's parent.
        GivePlaneUIButtons(t);
        FocusPlayersPlane();
    } catch (const std::exception&) {
    }
}

// Every button gets the normal look before one gets the selected look, so no earlier pick stays
// marked. An index outside the levels leaves none marked.
void MenuManager::ChangeSprite(int j) {
    for (const LevelsButton& level : levels)
        if (level.levelButton) normalLevel.ApplyTo(level.levelButton->image());
    if (j < 0 || j >= static_cast<int>(levels.size())) return;
    if (const Ref<Button>& button = levels[static_cast<size_t>(j)].levelButton)
        selectedLevel.ApplyTo(button->image());
}

// The label is hidden while its tween gets the new text as end value, and is shown again only once
// the tween has been rebuilt, so the old text is not seen in between.
Routine MenuManager::UpdateDescriptionText(int levelNo) {
    GameObject* label = missionDescription->gameObject();
    Tween& typing = Required(label->GetComponent<Tween>());
    label->SetActive(false);
    typing.ChangeEndValue(levels.at(static_cast<size_t>(levelNo)).missionDescription);
    co_await WaitForSeconds(0);
    // The label may have gone during the wait, so it is tested again before the tween and the
    // object are touched.
    if (!missionDescription) co_return;
    typing.Rebuild();
    label->SetActive(true);
}

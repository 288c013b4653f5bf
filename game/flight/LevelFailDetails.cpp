/*
 * Checks the fail panel once a frame and fills its texts when it turns from hidden to shown,
 * measuring earnings against the cash noted at Start.
 */
#include "game/flight/LevelFailDetails.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneRefs.h"
#include "engine/rig/Camera.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/foundation/PrefKeys.h"

void LevelFailDetails::Start() {
    cashAtStart_ = Prefs::GetInt(PrefKeys::Cash);
}

void LevelFailDetails::LateUpdate() {
    const bool shown = failPanel && failPanel->activeInHierarchy();
    if (shown && !shown_) Fill();
    // Storing false re-arms the fill, so a second fail after a rewind gets fresh texts.
    shown_ = shown;
}

void LevelFailDetails::Fill() {
    if (reasonText) {
        auto it = reasons.find(FailCauseRecord::Current());
        reasonText->text = it != reasons.end() ? it->second : std::string();
    }
    // With 500 at the start, 620 now shows 120, while 450 shows 0 and not -50.
    if (earnedText)
        earnedText->text = std::to_string(std::max(0, Prefs::GetInt(PrefKeys::Cash) - cashAtStart_));
    if (worldCamera) worldCamera->gameObject()->SetActive(true);
}

void LevelFailDetails::DeclareSceneRefs(SceneRefs& refs) const {
    refs.Add("failPanel", failPanel);
    refs.Add("reasonText", reasonText);
    refs.Add("earnedText", earnedText);
    refs.Add("worldCamera", worldCamera);
}

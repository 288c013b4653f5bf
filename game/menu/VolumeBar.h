#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"

class UiImage;

// A volume bar of the settings panel that takes the finger: a tap sets the volume where it lands, a
// drag follows the finger (stored as the - and + buttons store it), and the speaker beside the bar
// shows muted while the volume is at zero.
class VolumeBar : public Behaviour,
                  public IPointerDownHandler,
                  public IInitializePotentialDragHandler,
                  public IDragHandler {
public:
    bool music = false;  // the music volume, else the sound volume
    Ref<UiImage> fill;   // the bar's fill, 0 to 1
    Ref<UiImage> icon;
    std::string speakerSprite = "speaker", mutedSprite = "speaker_muted";

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void LateUpdate() override;

private:
    void SetFrom(float screenX);
};

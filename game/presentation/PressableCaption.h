#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Selectable;
class Text;

// A button's caption that says why it can't be pressed: one text while it is pressable, another while
// it is not ("CLAIM" and "CLAIMED").
class PressableCaption : public Behaviour {
public:
    Ref<Selectable> button;
    Ref<Text> label;
    std::string pressableText;
    std::string blockedText;

    void LateUpdate() override;
};

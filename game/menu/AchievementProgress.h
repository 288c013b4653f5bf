#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

class Button;
class Text;
class UiImage;

// How far the player is toward each achievement, shown on its row while the list is open: the levels
// completed against the goal ("LEVEL 12 OF 18"), never past the goal, and its CLAIM button in colour only
// while it can be claimed (grey before). Entry k belongs to achievement k.
class AchievementProgress : public Behaviour {
public:
    std::vector<Ref<Text>> progressTexts;
    std::vector<Ref<Button>> claimButtons;
    std::vector<Ref<UiImage>> claimLips;  // the darker edge under each CLAIM, coloured with it
    glm::vec4 claimableColor{1.0f}, notYetColor{0.4f, 0.4f, 0.4f, 1.0f};
    glm::vec4 claimableLipColor{0.55f, 0.55f, 0.55f, 1.0f}, notYetLipColor{0.22f, 0.22f, 0.22f, 1.0f};
    std::string format = "LEVEL {DONE} OF {GOAL}";

    void LateUpdate() override;
};

#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/rig/FreeLookCamera.h"

class GameObject;

// On a hangar view (a FreeLookCamera circling the plane stand): on screens narrower than the hangar was
// framed for, the view steps back, so the plane on the stand stays clear of the interface beside it
// (the side column of buttons, MORE GAMES and PRIVACY, QUIT) however it turns, whatever the screen's
// shape. A plane is taken as the room it turns in: a cylinder `reach` metres round the stand's axis,
// from `bottom` to `top` metres about the view's focus; `rooms` holds one for each plane's model on the
// stand, and the shown model's counts (the first, while none is). `keepClear` names the elements;
// only the shown ones count. The view never
// comes closer than it was built; it steps back at most `farthest` times that (the hangar's walls), and
// past that it widens its field of view, up to `widestFieldOfView`.
class HangarViewFit : public Behaviour {
public:
    struct Room {
        Ref<GameObject> model;
        float reach = 7.0f;
        float bottom = -1.0f;
        float top = 3.5f;
    };
    std::vector<Room> rooms;
    std::vector<Ref<GameObject>> keepClear;
    float gap = 16.0f;                // canvas units kept between the plane's room and the interface
    float farthest = 1.25f;           // the furthest step back, as a share of the built distance
    float widestFieldOfView = 75.0f;  // degrees, vertical

    void Start() override;
    void Update() override;

    // How far back the view stands now, as a share of the distance it was built with.
    float stepBack() const { return applied_; }

private:
    bool ClearAt(const Room& room, float stepBack, float fieldOfView, glm::vec2 screen,
                 const std::vector<glm::vec4>& rects) const;
    void Apply(float stepBack, float fieldOfView);

    FreeLookCamera* view_ = nullptr;
    FreeLookCamera::Orbit builtTop_{}, builtMiddle_{}, builtBottom_{};
    float builtFieldOfView_ = 0.0f;
    float applied_ = 1.0f;
    glm::vec2 fittedFor_{-1.0f};
    uint64_t fittedShown_ = ~uint64_t{0};
    size_t fittedRoom_ = ~size_t{0};
};

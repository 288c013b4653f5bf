#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Touch.h"

// The touch-look panel behind the flight controls: a finger dragged on it turns into a look vector, a
// smoothed direction (each part -1 to 1) rather than a distance, so a slow and a fast drag the same way
// look the same way. Lifting the finger stops the look at once; holding it still stops it 2 s later.
class UITouchPanel : public Behaviour,
                     public IPointerDownHandler,
                     public IDragHandler,
                     public IPointerUpHandler {
public:
    glm::vec2 _playerTouchVectorOutput{0.0f};
    bool _isPlayerTouchingPanel = false;
    Touch _myTouch;
    int _touchID = 0;
    float speed = 5.0f;  // how fast the output follows the drag, per second
    float Value_x = 0.0f;
    float Value_y = 0.0f;  // MoveCamera's target

    void OnPointerDown(PointerEventData& _onPointerDownData) override;
    void OnDrag(PointerEventData& _onDragData) override;
    void OnPointerUp(PointerEventData& _onPointerUpData) override;
    void FixedUpdate() override;

    glm::vec2 PlayerJoystickOutputVector() const { return _playerTouchVectorOutput; }
    void OutputVectorValue(glm::vec2 outputValue) { _playerTouchVectorOutput = outputValue; }
    void MoveCamera();
    Routine ResetDelay();
};

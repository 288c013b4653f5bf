/*
 * Asks the current runtime on every call and keeps no pointer.
 */
#include "content/scenes/GarageScene.h"

#include "engine/core/Runtime.h"

GarageScene* GarageScene::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().FindObjectOfType<GarageScene>(true) : nullptr;
}

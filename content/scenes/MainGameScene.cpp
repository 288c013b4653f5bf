#include "content/scenes/MainGameScene.h"

#include "engine/core/Runtime.h"

MainGameScene* MainGameScene::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().FindObjectOfType<MainGameScene>(true) : nullptr;
}

/*
 * Opens a build scope on the runtime, then creates a parentless object that carries the
 * QuitManager component.
 */
#include "content/scenes/QuitSceneBuilder.h"

#include "content/scenes/SceneObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/menu/QuitManager.h"

void QuitSceneBuilder::Build(Runtime& runtime) {
    Runtime::BuildScope scope(runtime);
    SceneObjects::Empty("QuitManager", nullptr)->AddComponent<QuitManager>();
}

/*
 * Takes the plane's position once per showing and does not follow it afterwards; with no plane to
 * use, the object stays put.
 */
#include "game/presentation/PlaceAtPlayerOnShow.h"

#include "engine/core/GameObject.h"
#include "game/flight/GameManager.h"

void PlaceAtPlayerOnShow::OnEnable() {
    GameManager* game = GameManager::instance.get();
    if (!game) return;
    GameObject* plane = game->SelectedDemoPlane();
    if (!plane || !plane->activeInHierarchy()) plane = game->SelectedPlane();
    if (plane) transform().SetPosition(plane->transform.position() + offset);
}

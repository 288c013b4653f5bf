/*
 * Keeps the component registered with the render system while enabled; disabling and destroying
 * both tolerate that system being absent.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

void MeshRenderer::OnEnable() {
    Runtime::Current().Get<RenderSystem>().Register(this);
}

void MeshRenderer::OnDisable() {
    if (auto* system = Runtime::Current().TryGet<RenderSystem>()) system->Unregister(this);
}

void MeshRenderer::OnDestroy() {
    OnDisable();
}

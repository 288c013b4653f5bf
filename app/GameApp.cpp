/*
 * Boots the game, then plays its session, or returns boot's exit code.
 */
#include "app/GameApp.h"

#include "app/GameBoot.h"
#include "app/RunMode.h"

int GameApp::Run() {
    GameBoot::Result boot = GameBoot::Boot(options_);
    if (!boot.session) return boot.exitCode;
    return RunMode::Choose(*boot.session)->Play(*boot.session);
}

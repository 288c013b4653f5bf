/*
 * Names the app state; anything other than Foreground reads as Background.
 */
#include "engine/services/AppState.h"

const char* AppStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

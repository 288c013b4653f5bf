#pragma once

// The app-state notifier's events: the player left the app or came back to it.
enum class AppState { Foreground, Background };

const char* AppStateName(AppState state);

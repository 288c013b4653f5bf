/*
 * Notes the unscaled clock when its object is enabled and, on disable, logs the seconds since,
 * after the object's name and its parent's if it has one.
 */
#include "game/presentation/CoverTimeLog.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void CoverTimeLog::OnEnable() {
    shownAt_ = Time::unscaledTime;
}

void CoverTimeLog::OnDisable() {
    char line[96];
    std::snprintf(line, sizeof line, " was up %.2f s from %.2f s", Time::unscaledTime - shownAt_, shownAt_);
    const GameObject* parent = gameObject()->parent();
    Log::Info("cover", (parent ? parent->name + "/" : std::string()) + gameObject()->name + line);
}

/*
 * Ties the settings store to one object's lifetime; a session refused because another run owns the
 * file neither saves nor closes it.
 */
#include "app/SettingsSession.h"

#include "engine/store/Prefs.h"

SettingsSession::SettingsSession(const std::string& path) : path_(path) {
    open_ = Prefs::Open(path) || !Prefs::OwnedElsewhere();
    ownedElsewhere_ = !open_;
}

SettingsSession::~SettingsSession() {
    Close();
}

void SettingsSession::Close() {
    if (!open_) return;
    open_ = false;
    Prefs::Save();
    Prefs::Close();
}

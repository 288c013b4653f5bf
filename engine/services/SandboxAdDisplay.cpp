/*
 * Answers what is on screen by asking the objects themselves, and forwards button presses to them.
 * It holds only weak pointers to the playback, the banners and the consent owner, so it keeps none
 * of them alive and an object that is gone simply stops showing. The services register their
 * objects first; queries and presses then look them up anew each time.
 */
#include "engine/services/SandboxAdDisplay.h"

#include "engine/services/SandboxAdPlayback.h"
#include "engine/services/SandboxBannerView.h"
#include "engine/services/SandboxConsent.h"

std::shared_ptr<SandboxAdPlayback> SandboxAdDisplay::LiveFullScreen() const {
    // The returned shared pointer keeps the playback alive through the caller's use of it, even if
    // a handler drops the last other owner.
    auto playback = fullScreen_.lock();
    return playback && playback->OnScreen() ? playback : nullptr;
}

std::optional<SandboxFullScreenView> SandboxAdDisplay::FullScreen() const {
    if (auto playback = LiveFullScreen()) return playback->View();
    return std::nullopt;
}

std::vector<SandboxBannerSlot> SandboxAdDisplay::Banners() const {
    // Destroyed banners are removed here rather than when they die, which is why the list is
    // mutable.
    std::erase_if(banners_, [](const std::weak_ptr<SandboxBannerView>& w) { return w.expired(); });
    std::vector<SandboxBannerSlot> slots;
    for (const auto& weak : banners_)
        if (auto view = weak.lock(); view && view->OnScreen()) slots.push_back(view->Slot());
    return slots;
}

std::optional<SandboxBannerSlot> SandboxAdDisplay::BannerAt(AdPosition position) const {
    for (const auto& slot : Banners())
        if (slot.position == position) return slot;
    return std::nullopt;
}

std::optional<SandboxConsentFormView> SandboxAdDisplay::ConsentForm() const {
    if (auto consent = consent_.lock()) return consent->FormView();
    return std::nullopt;
}

bool SandboxAdDisplay::Close() {
    auto playback = LiveFullScreen();
    return playback && playback->Close();
}

bool SandboxAdDisplay::ClickFullScreen() {
    auto playback = LiveFullScreen();
    return playback && playback->Click();
}

bool SandboxAdDisplay::ClickBanner(AdPosition position) {
    // Goes in creation order, as BannerAt does, so with two banners at one position the click
    // reaches the one BannerAt reports.
    for (const auto& weak : banners_)
        if (auto view = weak.lock(); view && view->OnScreen() && view->position() == position)
            return view->Click();
    return false;
}

bool SandboxAdDisplay::AnswerConsentForm(bool consent) {
    auto owner = consent_.lock();
    return owner && owner->AnswerForm(consent);
}

bool SandboxAdDisplay::PresentFullScreen(const std::shared_ptr<SandboxAdPlayback>& playback) {
    // The slot needs no release call: it is free again once the earlier playback has left the
    // screen or been destroyed. On false the earlier one stays in place.
    if (LiveFullScreen()) return false;
    fullScreen_ = playback;
    return true;
}

void SandboxAdDisplay::AddBanner(const std::shared_ptr<SandboxBannerView>& view) {
    banners_.push_back(view);
}

void SandboxAdDisplay::PresentConsentForm(const std::shared_ptr<SandboxConsent>& consent) {
    // Replaces any earlier owner without a check, unlike the full-screen slot.
    consent_ = consent;
}

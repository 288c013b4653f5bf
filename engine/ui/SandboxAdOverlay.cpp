/*
 * Paints the sandbox's ads and consent form and tests presses against the same rectangles, worked
 * out from the viewport at each call, so what is drawn and what is touched agree without stored
 * state. Attach wraps the render system's two callbacks: each event goes through Handle, and a
 * left press on to Press, before the earlier sink sees what was not taken, while painting follows
 * the earlier builder. Paint goes from banners to full-screen ad to consent form and Press tests
 * them in reverse, so a covered layer gets no press.
 */
#include "engine/ui/SandboxAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/services/SandboxAdDisplay.h"
#include "engine/services/Services.h"

namespace {

const glm::vec4 kShade{0.02f, 0.03f, 0.06f, 0.96f};
const glm::vec4 kCard{0.13f, 0.36f, 0.72f, 1.0f};
const glm::vec4 kRewardCard{0.45f, 0.22f, 0.62f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kDim{1.0f, 1.0f, 1.0f, 0.7f};
const glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};
const glm::vec4 kBanner{0.95f, 0.95f, 0.92f, 1.0f};
const glm::vec4 kBannerText{0.15f, 0.2f, 0.3f, 1.0f};
const glm::vec4 kTag{1.0f, 0.8f, 0.1f, 1.0f};
const glm::vec4 kButton{0.16f, 0.62f, 0.32f, 1.0f};
const glm::vec4 kButtonQuiet{0.32f, 0.35f, 0.4f, 1.0f};

std::string Seconds(double s) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0, s) - 1e-6)));
}

// The far edges move in as well as the near ones, hence twice `by` off the size.
UiRect Inset(const UiRect& r, float by) {
    return {r.position + glm::vec2(by), r.size - glm::vec2(2 * by)};
}

}  // namespace

// Uses the shorter side, so turning the screen keeps the scale: 1920 by 1080 and 1080 by 1920 both
// give 2.25. Below 240 pixels the floor of 0.5 takes over, which also covers an empty viewport.
float SandboxAdOverlay::Density(glm::ivec2 viewport) {
    // A phone held sideways is about 480 density-independent pixels tall.
    return std::max(0.5f, static_cast<float>(std::min(viewport.x, viewport.y)) / 480.0f);
}

// The card and the progress bar take fractions of the viewport, while the buttons scale with the
// density and so keep a size a finger can hit on a wide or a narrow screen. Paint and Press both
// read this layout, so a change here moves the picture and the touch area together.
SandboxAdOverlay::FullScreenLayout SandboxAdOverlay::LayFullScreen(glm::ivec2 viewport) {
    const glm::vec2 size(viewport);
    const float d = Density(viewport);
    FullScreenLayout l;
    l.screen = {{0, 0}, size};
    l.card = {size * glm::vec2(0.12f, 0.14f), size * glm::vec2(0.76f, 0.62f)};
    // The 56 is the button's 44 plus a margin of 12, the same as at the top. At 1920 by 1080 the
    // button starts at x 1794, y 27 and is 99 pixels square.
    l.closeButton = {{size.x - 56 * d, 12 * d}, {44 * d, 44 * d}};
    // Centred on the card, 90 being half of the 180 width; 70 up from the card's lower edge with a
    // height of 46 leaves 24 below.
    l.clickArea = {{l.card.Center().x - 90 * d, l.card.position.y + l.card.size.y - 70 * d},
                   {180 * d, 46 * d}};
    // The card ends at 0.14 + 0.62 = 0.76 of the height, so a bar at 0.84 lies clear below it.
    l.progressBar = {{size.x * 0.12f, size.y * 0.84f}, {size.x * 0.76f, 14 * d}};
    return l;
}

SandboxAdOverlay::ConsentLayout SandboxAdOverlay::LayConsent(glm::ivec2 viewport) {
    const glm::vec2 size(viewport);
    const float d = Density(viewport);
    ConsentLayout l;
    // The fractions keep the dialog inside a small viewport and the density caps stop it growing
    // on a large one: 1920 by 1080 gives 1170 by 450, both from the caps.
    const glm::vec2 dialog(std::min(size.x * 0.8f, 520 * d), std::min(size.y * 0.8f, 200 * d));
    l.dialog = {(size - dialog) * 0.5f, dialog};
    // Each button is 0.4 of the dialog wide, starting at 0.06 and 0.54, which leaves margins of
    // 0.06 and a gap of 0.08 between them.
    const glm::vec2 button(dialog.x * 0.4f, 44 * d);
    const float y = l.dialog.position.y + dialog.y - button.y - 18 * d;
    l.refuseButton = {{l.dialog.position.x + dialog.x * 0.06f, y}, button};
    l.consentButton = {{l.dialog.position.x + dialog.x * 0.54f, y}, button};
    return l;
}

// Pixels from the top left with y down, so bottom positions subtract the banner's height. A 320 by
// 50 ad at the bottom of a 1920 by 1080 viewport becomes 720 by 112.5 pixels at x 600, y 967.5.
UiRect SandboxAdOverlay::BannerRect(AdPosition position, AdSize adSize, glm::ivec2 viewport) {
    const glm::vec2 screen(viewport);
    const glm::vec2 size =
        glm::vec2(static_cast<float>(adSize.width), static_cast<float>(adSize.height)) * Density(viewport);
    glm::vec2 at{0.0f};
    switch (position) {
        case AdPosition::TopLeft:
            // The starting value of zero is already the top left corner.
            break;
        case AdPosition::TopRight:
            at = {screen.x - size.x, 0};
            break;
        case AdPosition::BottomLeft:
            at = {0, screen.y - size.y};
            break;
        case AdPosition::BottomRight:
            at = screen - size;
            break;
        case AdPosition::Top:
            at = {(screen.x - size.x) * 0.5f, 0};
            break;
        case AdPosition::Bottom:
            at = {(screen.x - size.x) * 0.5f, screen.y - size.y};
            break;
        case AdPosition::Center:
            at = (screen - size) * 0.5f;
            break;
    }
    return {at, size};
}

void SandboxAdOverlay::Paint(SandboxAdDisplay& display, UiDrawList& out, glm::ivec2 viewport) {
    const float d = Density(viewport);
    for (const SandboxBannerSlot& banner : display.Banners()) {
        const UiRect r = BannerRect(banner.position, banner.size, viewport);
        const bool mrec = banner.size == AdSize::MediumRectangle();
        out.AddRect(r, kBanner, 3 * d);
        out.AddRect({r.position, {26 * d, 14 * d}}, kTag);
        out.AddText({r.position + glm::vec2(3 * d, 0), {24 * d, 14 * d}}, "Ad", 10 * d, kBannerText);
        out.AddText(Inset(r, 4 * d), mrec ? "Test ad\nMedium rectangle" : "Test ad: banner",
                    (mrec ? 18 : 13) * d, kBannerText, TextAlign::Center, TextVerticalAlign::Middle)
            .wrap = true;
        out.AddText({{r.position.x, r.position.y + r.size.y - 14 * d}, {r.size.x - 4 * d, 13 * d}},
                    banner.adUnitId, 9 * d, kBannerText, TextAlign::Right);
    }

    if (auto ad = display.FullScreen()) {
        const FullScreenLayout l = LayFullScreen(viewport);
        const bool rewarded = ad->kind == AdKind::Rewarded;
        out.AddRect(l.screen, kShade);
        out.AddRect(l.card, rewarded ? kRewardCard : kCard, 18 * d);
        out.AddRect({l.card.position + glm::vec2(14 * d), {64 * d, 24 * d}}, kTag, 4 * d);
        out.AddText({l.card.position + glm::vec2(14 * d), {64 * d, 24 * d}}, "TEST AD", 12 * d, kBannerText,
                    TextAlign::Center, TextVerticalAlign::Middle);
        // A kind that is neither rewarded nor app-open falls through to the interstitial title.
        const std::string title = rewarded                      ? "Rewarded video"
                                  : ad->kind == AdKind::AppOpen ? "Welcome back"
                                                                : "Interstitial";
        out.AddText({l.card.position + glm::vec2(0, l.card.size.y * 0.22f), {l.card.size.x, 50 * d}}, title,
                    34 * d, kWhite, TextAlign::Center);
        out.AddText({l.card.position + glm::vec2(0, l.card.size.y * 0.22f + 56 * d), {l.card.size.x, 30 * d}},
                    "Sandbox ad network: " + ad->adUnitId, 15 * d, kDim, TextAlign::Center);
        out.AddRect(l.clickArea, kButton, 10 * d);
        out.AddText(l.clickArea, "Learn more", 18 * d, kWhite, TextAlign::Center, TextVerticalAlign::Middle);
        if (ad->canClose) {
            out.AddRect(l.closeButton, {0, 0, 0, 0.6f}, l.closeButton.size.x * 0.5f);
            out.AddText(l.closeButton, "X", 24 * d, kWhite, TextAlign::Center, TextVerticalAlign::Middle);
        } else {
            // The text takes the close button's place until the ad can be closed. It starts 160 to
            // the left and is 200 wide, so its right edge falls 4 short of the button's.
            out.AddText({{l.closeButton.position.x - 160 * d, l.closeButton.position.y}, {200 * d, 44 * d}},
                        "Close in " + Seconds(ad->secondsLeft), 16 * d, kDim, TextAlign::Right,
                        TextVerticalAlign::Middle);
        }
        if (rewarded) {
            // Shown and remaining time add up to the whole length: 12 seconds shown with 18 left
            // fills 0.4 of the bar. A length of zero counts as finished, which avoids dividing by
            // it.
            const double length = ad->secondsShown + ad->secondsLeft;
            const float done = length > 0 ? static_cast<float>(ad->secondsShown / length) : 1.0f;
            out.AddRect(l.progressBar, {1, 1, 1, 0.2f}, l.progressBar.size.y * 0.5f);
            out.AddRect({l.progressBar.position,
                         {l.progressBar.size.x * std::clamp(done, 0.0f, 1.0f), l.progressBar.size.y}},
                        kGold, l.progressBar.size.y * 0.5f);
            // The earned state is tested first, so it is announced whatever `paysReward` says, and
            // the countdown appears only while a reward is still to come.
            const std::string line = ad->rewardEarned ? "Reward earned!"
                                     : ad->paysReward ? "Reward in " + Seconds(ad->secondsLeft) + " s"
                                                      : "This video pays no reward";
            out.AddText({{l.progressBar.position.x, l.progressBar.position.y + 20 * d},
                         {l.progressBar.size.x, 30 * d}},
                        line, 18 * d, ad->rewardEarned ? kGold : kWhite, TextAlign::Center);
        }
    }

    if (auto form = display.ConsentForm()) {
        const ConsentLayout l = LayConsent(viewport);
        // The shade covers the whole viewport, a full-screen ad included, to match Press, which
        // gives nothing beneath the form a press.
        out.AddRect({{0, 0}, glm::vec2(viewport)}, {0, 0, 0, 0.6f});
        out.AddRect(l.dialog, {0.97f, 0.97f, 0.97f, 1.0f}, 14 * d);
        out.AddText({l.dialog.position + glm::vec2(22 * d, 16 * d), {l.dialog.size.x - 44 * d, 34 * d}},
                    form->title, 24 * d, kBannerText)
            .fontStyle = FontStyle::Bold;
        out.AddText({l.dialog.position + glm::vec2(22 * d, 58 * d), {l.dialog.size.x - 44 * d, 110 * d}},
                    form->message, 16 * d, kBannerText)
            .wrap = true;
        out.AddRect(l.refuseButton, kButtonQuiet, 8 * d);
        out.AddText(l.refuseButton, form->refuseButton, 16 * d, kWhite, TextAlign::Center,
                    TextVerticalAlign::Middle);
        out.AddRect(l.consentButton, kButton, 8 * d);
        out.AddText(l.consentButton, form->consentButton, 16 * d, kWhite, TextAlign::Center,
                    TextVerticalAlign::Middle);
    }
}

bool SandboxAdOverlay::Press(SandboxAdDisplay& display, glm::vec2 position, glm::ivec2 viewport) {
    if (display.ConsentForm()) {
        const ConsentLayout l = LayConsent(viewport);
        // The layout is taken before the answer, and the two buttons do not overlap, so one press
        // gives at most one answer even though both tests run.
        if (l.consentButton.Contains(position)) display.AnswerConsentForm(true);
        if (l.refuseButton.Contains(position)) display.AnswerConsentForm(false);
        return true;  // the form is modal
    }
    if (display.FullScreen()) {
        const FullScreenLayout l = LayFullScreen(viewport);
        if (l.closeButton.Contains(position))
            display.Close();
        else if (l.clickArea.Contains(position))
            display.ClickFullScreen();
        // A press on the bare card or the shade does nothing but is still taken, so it cannot
        // reach a banner or the game.
        return true;
    }
    for (const SandboxBannerSlot& banner : display.Banners())
        if (BannerRect(banner.position, banner.size, viewport).Contains(position)) {
            // Returns straight after the click, so the loop does not go on through the banner list
            // if the click changed it.
            display.ClickBanner(banner.position);
            return true;
        }
    return false;
}

bool SandboxAdOverlay::Handle(SandboxAdDisplay& display, const WindowEvent& event, glm::ivec2 viewport) {
    const bool pointer =
        event.type == WindowEventType::MouseDown || event.type == WindowEventType::MouseUp ||
        event.type == WindowEventType::MouseMotion || event.type == WindowEventType::FingerDown ||
        event.type == WindowEventType::FingerUp || event.type == WindowEventType::FingerMotion;
    // Events of other types, such as keys, pass to the game even while an ad covers the screen.
    if (!pointer) return false;
    // Read before the press is handled, since the press may itself close the ad or the form.
    const bool modal = display.FullScreen() || display.ConsentForm();
    // A finger also makes a mouse event; the press is taken once, from the mouse event.
    if (event.type == WindowEventType::MouseDown && event.button == 1)
        return Press(display, event.position, viewport) || modal;
    if (event.type == WindowEventType::FingerDown && modal) return true;
    if (event.type == WindowEventType::FingerDown) {
        // The finger event is withheld from the game but clicks nothing; otherwise one touch on a
        // banner would count twice.
        for (const SandboxBannerSlot& banner : display.Banners())
            if (BannerRect(banner.position, banner.size, viewport).Contains(event.position)) return true;
        return false;
    }
    // Lifts, moves and other mouse buttons are held back only under a full-screen ad or the form;
    // over a banner they pass on.
    return modal;
}

// Call it after the game has set its own sink and builder, because assigning either one later
// would drop that half of the overlay. A second call would wrap the first, painting and handling
// everything twice.
void SandboxAdOverlay::Attach(RenderSystem& render) {
    auto previousSink = std::move(render.eventSink);
    // The sink is stored in the render system it points to, so that object must stay at the same
    // address while the sink is in use.
    RenderSystem* renderer = &render;
    render.eventSink = [previousSink, renderer](const std::vector<WindowEvent>& events) {
        // The ad display is asked for only while there is a current runtime; until then the batch
        // goes on untouched.
        if (!Runtime::HasCurrent()) {
            if (previousSink) previousSink(events);
            return;
        }
        const glm::ivec2 viewport = renderer->window() ? renderer->window()->DrawableSize() : glm::ivec2(0);
        std::vector<WindowEvent> passed;
        passed.reserve(events.size());
        for (const WindowEvent& e : events)
            if (!Handle(Services::AdDisplay(), e, viewport)) passed.push_back(e);
        // A batch whose events were all taken does not reach the earlier sink, not even as an
        // empty list.
        if (previousSink && !passed.empty()) previousSink(passed);
    };
    auto previousBuilder = std::move(render.uiBuilder);
    render.uiBuilder = [previousBuilder](UiDrawList& out, glm::ivec2 viewport) {
        if (previousBuilder) previousBuilder(out, viewport);
        if (Runtime::HasCurrent()) Paint(Services::AdDisplay(), out, viewport);
    };
}

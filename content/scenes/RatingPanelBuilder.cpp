#include "content/scenes/RatingPanelBuilder.h"

#include "content/data/GameData.h"
#include "content/scenes/SceneObjects.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/effects/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/menu/Rating.h"
#include "game/presentation/MrecClearance.h"

namespace {

constexpr float kStarSize = 150.0f;
constexpr float kStarGap = 30.0f;

}  // namespace

Rating* RatingPanelBuilder::Build(GameObject* panel, const GameData& data) {
    const GameTexts& texts = data.texts;
    // Rating::instance is set when created: the component lives on an object shown from the start.
    auto* rating = SceneObjects::Empty("Rating", panel->parent())->AddComponent<Rating>();
    Ref<Rating> self = rating;
    rating->rateUs = panel;
    rating->filled = "star";
    rating->Empty = "star_outline";

    GameObject* backdrop = UiKit::ModalBackdrop("Backdrop", panel, true);
    GameObject* card = UiKit::Panel("Card", backdrop, UiBox::Centered({1200.0f, 580.0f}), UiTheme::panelSolid,
                                    UiTheme::radius);
    card->AddComponent<MrecClearance>();  // the medium rectangle shows beside the rating
    UiKit::Label("Title", card, UiBox::At({0.5f, 1.0f}, {0.0f, -80.0f}, {1000.0f, 110.0f}),
                 texts.Get("rating.title"), UiTheme::titleSize, UiTheme::gold, TextAnchor::MiddleCenter,
                 true);
    UiKit::Label("Question", card, UiBox::At({0.5f, 1.0f}, {0.0f, -170.0f}, {1000.0f, 60.0f}),
                 texts.Get("rating.question"), UiTheme::headingSize * 0.85f, UiTheme::textDim);
    UiKit::IconButton("CloseDirectButton", card, UiBox::At({1.0f, 1.0f}, {-20.0f, -20.0f}, {110.0f, 110.0f}),
                      "cross", UiTheme::danger, [self] { self->CloseRateUsDirect(); });

    // The row breathes to ask for a tap until a star is chosen. The rate and close buttons come
    // under it once one is, in a row kept just clear of the stars: the card has no empty floor.
    GameObject* row =
        UiKit::Node("Stars", card, UiBox::Centered({5 * kStarSize + 4 * kStarGap, kStarSize}, {0, -10}));
    auto* breathe = row->AddComponent<Animator>();
    breathe->motion = AnimatorMotion::Pulse;
    breathe->pulseScale = 1.06f;
    breathe->pulsesPerSecond = 0.8f;
    breathe->useUnscaledTime = true;
    rating->StarAnimator = breathe;
    for (int star = 0; star < 5; ++star) {
        GameObject* object =
            UiKit::Node("Star" + std::to_string(star), row,
                        UiBox::Centered({kStarSize, kStarSize}, {(star - 2) * (kStarSize + kStarGap), 0.0f}));
        // Lit stars are the filled shape, unlit ones its outline, both in gold.
        UiImage* image = UiKit::Image(object, UiTheme::gold, 0.0f, "star", true);
        auto* button = object->AddComponent<Button>();
        button->targetGraphic = image;
        button->onClick.AddPersistentListener([self, star] { self->StarSelected(star); });
        if (star >= 2) {
            // A sparkle on the stars the player hasn't tapped yet, gone once one is.
            UiKit::Image(
                UiKit::Node("Sparkle", object, UiBox::At({1.0f, 1.0f}, {-10.0f, -10.0f}, {44.0f, 44.0f})),
                UiTheme::text, 0.0f, "star");
        }
        rating->Stars.push_back(object);
    }

    Button* rate =
        UiKit::TextButton("RateButton", card, UiBox::At({0.5f, 0.0f}, {-220.0f, 40.0f}, {400.0f, 120.0f}),
                          texts.Get("rating.rate"), UiTheme::good, [self] { self->RateUs(); });
    auto* pop = rate->gameObject()->AddComponent<Tween>();
    pop->kind = TweenKind::Scale;
    pop->startFromCurrent = false;
    pop->from = {0.6f, 0.6f, 1.0f, 0.0f};
    pop->to = {1.0f, 1.0f, 1.0f, 0.0f};
    pop->duration = 0.35f;
    pop->ease = Ease::OutBack;
    pop->autoplay = false;
    pop->useUnscaledTime = true;
    rating->rateUsButton = rate->gameObject();
    Button* later =
        UiKit::TextButton("CloseButton", card, UiBox::At({0.5f, 0.0f}, {220.0f, 40.0f}, {400.0f, 120.0f}),
                          texts.Get("rating.close"), UiTheme::secondary, [self] { self->CloseRateUs(); });
    rating->CloseButton = later->gameObject();
    return rating;
}

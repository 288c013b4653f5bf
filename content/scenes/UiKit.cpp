/*
 * Turns boxes, colours and texts into finished interface objects, keeping no state of its own
 * between calls. Node is the base: it creates the object and copies a UiBox into its
 * RectTransform, and Image then adds the graphic. Panels, labels, buttons, dialogs and covers are
 * put together from those two, so a change in either reaches them as well. Touches are taken by
 * panels, button faces, backdrops and covers, while labels and icons leave them to what lies
 * beneath. The returned pointers let a caller go on adjusting a piece after it is built.
 */
#include "content/scenes/UiKit.h"

#include "content/scenes/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/presentation/BannerClearance.h"
#include "game/presentation/CoverTimeLog.h"

Canvas* UiKit::MakeCanvas(const std::string& name, int sortingOrder, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    // A canvas placed under a parent needs this for its own sortingOrder to count; one without a
    // parent has nothing to override.
    canvas->overrideSorting = parent != nullptr;
    canvas->referenceResolution = {1920.0f, 1080.0f};
    // Half way between fitting the width and fitting the height of the reference screen, so
    // neither alone decides the scale.
    canvas->matchWidthOrHeight = 0.5f;
    return canvas;
}

GameObject* UiKit::Node(const std::string& name, GameObject* parent, const UiBox& box, bool shown) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = box.anchorMin;
    rect->anchorMax = box.anchorMax;
    rect->pivot = box.pivot;
    rect->anchoredPosition = box.position;
    // The size is added to the span of the anchors. Between equal anchors it is the size itself;
    // with stretched ones it is a difference: Fill(6) in a 900x60 parent gives -12 both ways, so
    // 888x48.
    rect->sizeDelta = box.size;
    // A hidden node is already inactive when its caller adds further components to it.
    if (!shown) object->SetActive(false);
    return object;
}

// Links to the lead's BannerClearance component, looked up at this moment, which is why the lead
// has to go through this method before the objects stacked under it.
void UiKit::ClearOfBanners(GameObject* object, GameObject* lead, float gap) {
    auto* clearance = object->AddComponent<BannerClearance>();
    clearance->gap = gap;
    if (lead) clearance->lead = lead->GetComponent<BannerClearance>();
}

UiImage* UiKit::Image(GameObject* object, glm::vec4 color, float cornerRadius, const std::string& sprite,
                      bool takesTouches) {
    auto* image = object->AddComponent<UiImage>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    image->sprite = sprite;
    // Off by default: an image that should stop touches has to ask for it.
    image->raycastTarget = takesTouches;
    return image;
}

GameObject* UiKit::Panel(const std::string& name, GameObject* parent, const UiBox& box, glm::vec4 color,
                         float cornerRadius, bool shown) {
    GameObject* object = Node(name, parent, box, shown);
    Image(object, color, cornerRadius, {}, true);
    return object;
}

Text* UiKit::Label(const std::string& name, GameObject* parent, const UiBox& box, const std::string& text,
                   float fontSize, glm::vec4 color, TextAnchor alignment, bool bold) {
    GameObject* object = Node(name, parent, box);
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->bold = bold;
    // A label often lies over a button's face; as a touch target it would come between the finger
    // and that face.
    label->raycastTarget = false;
    return label;
}

Button* UiKit::TextButton(const std::string& name, GameObject* parent, const UiBox& box,
                          const std::string& label, glm::vec4 color, std::function<void()> onClick,
                          float fontSize) {
    // The object itself holds the Button and no image; the look is in its children. They are
    // created from back to front, lip, face and label, and the order matters because they overlap.
    // The face is both the touch area and the graphic the button acts on.
    GameObject* object = Node(name, parent, box);
    // A darker lip under the face gives the button some depth.
    GameObject* lip =
        Node("Lip", object, {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, -8.0f}, {0.0f, 0.0f}});
    Image(lip, LipColor(color), UiTheme::buttonRadius);
    UiImage* face = Image(Node("Face", object, UiBox::Fill()), color, UiTheme::buttonRadius, {}, true);
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = face;
    Label("Label", object, UiBox::Fill(), label, fontSize, UiTheme::text, TextAnchor::MiddleCenter, true);
    // An empty handler is skipped, so a caller may pass {} and add its own listener later, as the
    // tutorial cards do.
    if (onClick) button->onClick.AddPersistentListener(std::move(onClick));
    return button;
}

// Darkens the colour but keeps its alpha: (1.0, 0.8, 0.2, 1.0) becomes (0.55, 0.44, 0.11, 1.0).
glm::vec4 UiKit::LipColor(glm::vec4 face) {
    return {glm::vec3(face) * 0.55f, face.a};
}

// Finds the text by the child name "Label" that TextButton gives it, so the two must agree. Moving
// the centre by 0.7 of the size and narrowing by 1.4 keeps the label's right edge in place: for
// size 40 the left edge moves in 56 units, and the icon spans 18 to 58. The shift adds to the
// present position, so a second call would move the label again.
void UiKit::AddIcon(Button* button, const std::string& sprite, float size) {
    GameObject* object = button->gameObject();
    Image(Node("Icon", object, UiBox::At({0.0f, 0.5f}, {size * 0.45f, 0.0f}, {size, size})), UiTheme::text,
          0.0f, sprite);
    if (GameObject* label = object->FindChild("Label")) {
        auto* rect = label->GetComponent<RectTransform>();
        rect->anchoredPosition.x += size * 0.7f;
        rect->sizeDelta.x -= size * 1.4f;
    }
}

Button* UiKit::IconButton(const std::string& name, GameObject* parent, const UiBox& box,
                          const std::string& sprite, glm::vec4 color, std::function<void()> onClick) {
    GameObject* object = Node(name, parent, box);
    // Unlike a text button, the object carries its own face, a circle sprite.
    UiImage* face = Image(object, color, 0.0f, "circle", true);
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = face;
    // The inset comes from the box's width: 120 units give 26.4 a side and a 67.2-unit icon. A
    // stretched box such as Fill() has size 0 here and would leave the icon no margin.
    GameObject* icon = Node("Icon", object, UiBox::Fill(box.size.x * 0.22f));
    Image(icon, UiTheme::text, 0.0f, sprite);
    if (onClick) button->onClick.AddPersistentListener(std::move(onClick));
    return button;
}

GameObject* UiKit::ModalBackdrop(const std::string& name, GameObject* parent, bool shown) {
    GameObject* object = Node(name, parent, UiBox::Fill(), shown);
    Image(object, UiTheme::backdrop, 0.0f, {}, true);
    return object;
}

UiKit::Dialog UiKit::ConfirmDialog(const std::string& name, GameObject* parent, const std::string& question,
                                   const std::string& line, const std::string& noLabel,
                                   const std::string& yesLabel, std::function<void()> onNo,
                                   std::function<void()> onYes) {
    Dialog dialog;
    // Hidden through the backdrop alone; the card and its contents are built active, so activating
    // the panel brings up the whole dialog.
    dialog.panel = ModalBackdrop(name, parent);
    GameObject* card = Node("Card", dialog.panel, UiBox::Centered({1000.0f, 520.0f}, {0.0f, -20.0f}));
    dialog.card = card;
    // A negative inset grows the box: 1008x528 behind the 1000x520 face, a rim of 4 units. Its
    // corner radius is larger by the same 4, so the rim keeps its width round the corners.
    Image(Node("Edge", card, UiBox::Fill(-4.0f)), UiTheme::panelEdge, 44.0f);
    Image(Node("Face", card, UiBox::Fill()), UiTheme::panelSolid, 40.0f, {}, true);
    // Hung by its top edge 46 units above the card's, so of its 110 units of height 64 overlap the
    // card.
    GameObject* ribbon = Panel("Ribbon", card, UiBox::At({0.5f, 1.0f}, {0.0f, 46.0f}, {880.0f, 110.0f}),
                               UiTheme::secondary, 34.0f);
    dialog.question =
        Label("Title", ribbon, UiBox::Fill(), question, 52.0f, UiTheme::text, TextAnchor::MiddleCenter, true);
    dialog.question->wrap = false;
    dialog.line = Label("Line", card, UiBox::Centered({880.0f, 140.0f}, {0.0f, 40.0f}), line,
                        UiTheme::bodySize, UiTheme::text);
    dialog.line->wrap = true;
    // Centres 210 units either side of the middle and widths of 360 leave a gap of 60 between the
    // buttons. Nothing bound here closes the dialog; that is left to the handlers.
    dialog.no = TextButton("NoButton", card, UiBox::At({0.5f, 0.0f}, {-210.0f, 70.0f}, {360.0f, 120.0f}),
                           noLabel, UiTheme::secondary, std::move(onNo));
    dialog.yes = TextButton("YesButton", card, UiBox::At({0.5f, 0.0f}, {210.0f, 70.0f}, {360.0f, 120.0f}),
                            yesLabel, UiTheme::action, std::move(onYes));
    return dialog;
}

GameObject* UiKit::Cover(const std::string& name, GameObject* parent, const std::string& title,
                         const std::string& line, glm::vec4 color) {
    GameObject* cover = Node(name, parent, UiBox::Fill(), false);
    // Opaque: a cover hides the screen it waits over, or its title reads over the one beneath.
    Image(cover, glm::vec4(glm::vec3(color), 1.0f), 0.0f, {}, true);
    cover->AddComponent<CoverTimeLog>();
    // The title reaches down to -10 and the line up to -25, measured from the centre, so 15 units
    // stay free between their boxes.
    Label("Title", cover, UiBox::Centered({1400.0f, 140.0f}, {0.0f, 60.0f}), title, 96.0f, UiTheme::text,
          TextAnchor::MiddleCenter, true);
    Label("Line", cover, UiBox::Centered({1400.0f, 70.0f}, {0.0f, -60.0f}), line, UiTheme::headingSize,
          UiTheme::textDim);
    return cover;
}

#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "content/scenes/UiBox.h"
#include "engine/ui/Text.h"

class Button;
class Canvas;
class GameObject;
class Text;
class UiImage;

// Builds the interface's pieces in the game's style: canvases, panels with rounded corners, labels,
// buttons with a text or an icon. Everything is laid out with a UiBox in the parent's rectangle.
class UiKit {
public:
    // A root canvas for the 1920x1080 reference screen, drawn in `sortingOrder` order.
    static Canvas* MakeCanvas(const std::string& name, int sortingOrder, GameObject* parent = nullptr);
    // An object with a rectangle (and nothing drawn).
    static GameObject* Node(const std::string& name, GameObject* parent, const UiBox& box, bool shown = true);
    // A rounded rectangle (or a sprite, when one is named) that takes touches unless told otherwise.
    static UiImage* Image(GameObject* object, glm::vec4 color, float cornerRadius = 0.0f,
                          const std::string& sprite = {}, bool takesTouches = false);
    static GameObject* Panel(const std::string& name, GameObject* parent, const UiBox& box, glm::vec4 color,
                             float cornerRadius, bool shown = true);
    static Text* Label(const std::string& name, GameObject* parent, const UiBox& box, const std::string& text,
                       float fontSize, glm::vec4 color = glm::vec4(1.0f),
                       TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = false);
    // A rounded button with a bold label; `onClick` is bound for the life of the scene.
    static Button* TextButton(const std::string& name, GameObject* parent, const UiBox& box,
                              const std::string& label, glm::vec4 color, std::function<void()> onClick,
                              float fontSize = 40.0f);
    // The darker lip a text button of that face colour stands on.
    static glm::vec4 LipColor(glm::vec4 face);
    // Puts a sprite at the left end of a text button and moves its label over to make room.
    static void AddIcon(Button* button, const std::string& sprite, float size);
    // A round button showing a sprite ("pause", "home", "rewind"...).
    static Button* IconButton(const std::string& name, GameObject* parent, const UiBox& box,
                              const std::string& sprite, glm::vec4 color, std::function<void()> onClick);
    // A dimmed full-screen backdrop that swallows touches, so a panel on it is modal.
    static GameObject* ModalBackdrop(const std::string& name, GameObject* parent, bool shown = false);
    // Keeps a top element out from under the banner ads, `gap` canvas units below them; one stacked under
    // another (which must be cleared first) moves as far as its `lead`.
    static void ClearOfBanners(GameObject* object, GameObject* lead = nullptr, float gap = 30.0f);
    // The game's one confirmation dialog: a dimmed backdrop named `name` (hidden at first) holding a card
    // with the question on its ribbon, a line under it, and two buttons: the way back ("NoButton", on the
    // left) and the action asked about ("YesButton", on the right, in the action colour).
    struct Dialog {
        GameObject* panel = nullptr;
        GameObject* card = nullptr;
        Text* question = nullptr;
        Text* line = nullptr;
        Button* no = nullptr;
        Button* yes = nullptr;
    };
    static Dialog ConfirmDialog(const std::string& name, GameObject* parent, const std::string& question,
                                const std::string& line, const std::string& noLabel,
                                const std::string& yesLabel, std::function<void()> onNo,
                                std::function<void()> onYes);
    // A full-screen cover with a title and a line under it ("LOADING...").
    static GameObject* Cover(const std::string& name, GameObject* parent, const std::string& title,
                             const std::string& line, glm::vec4 color);
};

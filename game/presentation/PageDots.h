#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;
class UiImage;

// A row of dots under paged content, one per page: the dot of the page shown is lit.
class PageDots : public Behaviour {
public:
    std::vector<Ref<GameObject>> pages;
    std::vector<Ref<UiImage>> dots;  // in page order
    glm::vec4 lit{1.0f}, dim{1.0f, 1.0f, 1.0f, 0.3f};

    void LateUpdate() override;
};

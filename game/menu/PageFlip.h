#pragma once
#include <optional>
#include <vector>

#include "engine/core/Ref.h"

class GameObject;

// Paging through a panel's page containers with its forward and back buttons: forward from the last page
// wraps to the first, back from the first to the last of the pages the panel holds. A page number past
// the pages goes forward nowhere, and back from it shows no page.
class PageFlip {
public:
    // The page after current, or nothing when current is already past the pages.
    static std::optional<int> Forward(int current, int pages);
    static int Backward(int current, int pages);
    // Every page hidden, then page `shown` (when there is one) shown.
    static void ShowOnly(const std::vector<Ref<GameObject>>& pages, int shown);
};

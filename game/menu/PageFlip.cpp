/*
 * Works out the next page number and switches page containers without keeping any state, so
 * callers hold the current number. With 3 pages, Forward turns 2 into 0 and Backward turns 0 into
 * 2.
 */
#include "game/menu/PageFlip.h"

#include "engine/core/GameObject.h"
#include "game/common/Required.h"

std::optional<int> PageFlip::Forward(int current, int pages) {
    if (current >= pages) return std::nullopt;
    return current + 1 == pages ? 0 : current + 1;
}

int PageFlip::Backward(int current, int pages) {
    if (current == 0) return pages - 1;
    return current < pages ? current - 1 : current;
}

void PageFlip::ShowOnly(const std::vector<Ref<GameObject>>& pages, int shown) {
    for (const Ref<GameObject>& page : pages)
        if (page) page->SetActive(false);
    if (GameObject* page = EntryAt(pages, shown)) page->SetActive(true);
}

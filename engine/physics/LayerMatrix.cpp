/*
 * Changes a layer pair in both rows, so Collides answers the same either way round.
 */
#include "engine/physics/LayerMatrix.h"

void LayerMatrix::Set(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

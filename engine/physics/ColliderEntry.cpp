/*
 * Destroys an entry where btCollisionObject is a complete type, as unique_ptr requires.
 */
#include "engine/physics/ColliderEntry.h"

#include <btBulletDynamicsCommon.h>

ColliderEntry::~ColliderEntry() = default;

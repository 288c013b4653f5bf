/*
 * Defines the destructor where Bullet's types are complete, as deleting the unique_ptr members
 * requires.
 */
#include "engine/physics/BodyEntry.h"

#include <btBulletDynamicsCommon.h>

BodyEntry::~BodyEntry() = default;

#pragma once
// Bullet for the physics sources only; its own warnings are not ours (at -O3
// GCC still reports one from Bullet's inline box code, hence the pragma).
#pragma GCC system_header
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#pragma GCC diagnostic pop

// The physics tests' scene: the shared engine with a physics world.
#pragma once

#include "support/engine_with_physics.h"

namespace spook_test {

using PhysicsScene = testing_support::EngineWithPhysics;

}  // namespace spook_test

#include "platform/Physics.hpp"

namespace platform {
namespace {
Physics* backend = nullptr;
}

void Physics::Install(Physics* b) { backend = b; }
Physics* Physics::installed() { return backend; }

}  // namespace platform

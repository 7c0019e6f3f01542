#include "scenes/WorldLook.hpp"

namespace WorldLook {

void Build(platform::Engine&, platform::GameObject&, platform::GameObject&) {}

}  // namespace WorldLook

#pragma once
#include "platform/Engine.hpp"

// The look of the main scene around the track: camera, light, sky, fog, the
// curved world and the city backdrop.
namespace WorldLook {

// Adds the camera rig and world-look components to the main camera object and
// builds the sky and backdrop; `panelFakeCity` is the backdrop's root.
void Build(platform::Engine& engine, platform::GameObject& mainCamera, platform::GameObject& panelFakeCity);

}  // namespace WorldLook

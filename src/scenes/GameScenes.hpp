#pragma once
#include <string>
#include <vector>

#include "platform/Engine.hpp"

// Registers the scenes "Loading" and "MainGame" with the engine. Reads and checks
// the level data first; false (with every problem in `errors`) when it is faulty.
bool RegisterGameScenes(platform::Engine& engine, std::vector<std::string>& errors);

#pragma once
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

struct ShopData;

namespace HeroPage {

// The characters and boards page under `canvas`, hidden (containHeroConstruct), with its 3D view and
// the templates of every character and board (a ListCharacterUse on the view's root).
platform::GameObject* Build(platform::Engine& engine, platform::GameObject& canvas, const ShopData& data);

}  // namespace HeroPage

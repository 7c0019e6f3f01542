#pragma once
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

struct ShopData;

namespace ShopPage {

// The shop page under `canvas`, hidden (containShopItem): its tabs, its rows and their buttons.
platform::GameObject* Build(platform::Engine& engine, platform::GameObject& canvas, const ShopData& data);

}  // namespace ShopPage

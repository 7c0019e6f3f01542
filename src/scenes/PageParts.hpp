#pragma once
#include <functional>
#include <string>

#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

class EffectUpScore;

// The pieces the menu's full-screen pages share: the page over the menu, its balances along the top and
// its way out along the bottom.
namespace PageParts {

// A full-screen page under `canvas`, built hidden: a modal backdrop shaded from `top` to `bottom`
// (alpha 0: see-through, for a 3D view behind) and the child "MainCamera" for the controller.
platform::GameObject* Page(platform::Engine& engine, platform::GameObject& canvas, const std::string& name,
                           platform::Color top, platform::Color bottom, platform::GameObject*& mainCamera);

// A 3D view far from the world, built inactive (its page or card shows it): a camera that paints
// `background` and draws only the layer "KRV-Hero", the view's models, and a light over its shoulder.
platform::GameObject* Stage(platform::Engine& engine, const std::string& name, platform::Vector3 at,
                            platform::Color background, platform::Ref<platform::Camera>& camera);

// A rounded button with a caption, named `name` (a replay presses it by that name). Returns the caption.
platform::Text* CaptionButton(platform::Engine& engine, const std::string& name, platform::GameObject* parent,
                              platform::Vector2 anchor, platform::Vector2 position, platform::Vector2 size,
                              platform::Color color, int fontSize);

// The balances along the top: coins and keys at the left, the best score at the right.
struct TopBar {
  platform::Text* coins;
  platform::Text* keys;
  platform::Text* best;
  EffectUpScore* bestEffect;
};
TopBar BuildTopBar(platform::Engine& engine, platform::GameObject* page);

// The way out along the bottom: "ButtonHome", "ButtonRank" and the wide "ButtonPlay". Returns PLAY's caption.
platform::Text* BuildBottomBar(platform::Engine& engine, platform::GameObject* page,
                               std::function<void()> home, std::function<void()> rank,
                               std::function<void()> play);

}  // namespace PageParts

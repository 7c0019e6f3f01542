#pragma once
#include <memory>
#include <string>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

// The small pieces every page and dialog of the scenes is built from.
namespace UiParts {

// A text on the canvas, anchored at `anchor` (0..1 of the parent) with its pivot there too.
platform::Text* HudText(platform::Engine& engine, const std::string& name, platform::GameObject* parent,
                        platform::Vector2 anchor, platform::Vector2 offset, platform::Vector2 size,
                        int fontSize, platform::TextAnchor alignment);
// A UI object at `position` from its anchor, `size` reference pixels, its pivot at the anchor.
platform::GameObject* Rect(platform::Engine& engine, const std::string& name, platform::GameObject* parent,
                           platform::Vector2 anchor, platform::Vector2 position, platform::Vector2 size);
platform::Image* Picture(platform::GameObject& object, std::shared_ptr<platform::Sprite> sprite,
                         platform::Color color);
// A UI object that fills its parent.
platform::GameObject* Group(platform::Engine& engine, const std::string& name, platform::GameObject* parent);

}  // namespace UiParts

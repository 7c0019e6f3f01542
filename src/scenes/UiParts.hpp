#pragma once
#include <memory>
#include <string>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Button.hpp"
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
// A button on `object` whose click calls `click` on `target` while it lives (the target plays its
// own sound).
template <class Target>
platform::Button* Calls(platform::GameObject& object, Target* target, void (Target::*click)()) {
  auto* button = object.AddComponent<platform::Button>();
  button->playClickSound = false;
  platform::Ref<Target> ref = target;
  button->onClick = [ref, click] {
    if (Target* t = ref.get()) (t->*click)();
  };
  return button;
}

// A UI object that fills its parent.
platform::GameObject* Group(platform::Engine& engine, const std::string& name, platform::GameObject* parent);

// A total on dark glass at `position` from the parent's top left: its icon at the left, the number
// right of it. Returns the number.
platform::Text* Chip(platform::Engine& engine, const std::string& name, platform::GameObject* parent,
                     platform::Vector2 position, float width, std::shared_ptr<platform::Sprite> icon,
                     platform::Color tint);

// A dialog over the whole screen, built hidden: a dim backdrop that takes every
// touch and a white panel of `size` in the middle (`panel`), shaded blue toward
// its foot. It opens and closes with the dialog animation in unscaled time,
// plays the dialog sound as it opens and switches itself off as it has closed.
platform::GameObject* Dialog(platform::Engine& engine, const std::string& name, platform::GameObject& canvas,
                             platform::Vector2 size, platform::GameObject*& panel);
// A blue band across the top of a dialog's panel with a title and, at its
// right, a round close button (`close`). Returns the title.
platform::Text* DialogHeader(platform::Engine& engine, platform::GameObject& panel,
                             platform::GameObject*& close);

}  // namespace UiParts

#include "scenes/UiParts.hpp"

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/ui/RectTransform.hpp"

using platform::GameObject;

namespace UiParts {

platform::Text* HudText(platform::Engine& engine, const std::string& name, GameObject* parent,
                        platform::Vector2 anchor, platform::Vector2 offset, platform::Vector2 size,
                        int fontSize, platform::TextAnchor alignment) {
  GameObject* object = engine.CreateGameObject(name, parent);
  auto* rect = object->AddComponent<platform::RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
  rect->sizeDelta = size;
  rect->SetAnchoredPosition(offset);
  auto* text = object->AddComponent<platform::Text>();
  text->font = AllLanguages::FontA(Modules::indexLanguage);
  text->fontSize = fontSize;
  text->alignment = alignment;
  text->outlineColor = {0.1f, 0.1f, 0.2f, 0.85f};
  return text;
}

GameObject* Rect(platform::Engine& engine, const std::string& name, GameObject* parent,
                 platform::Vector2 anchor, platform::Vector2 position, platform::Vector2 size) {
  GameObject* object = engine.CreateGameObject(name, parent);
  auto* rect = object->AddComponent<platform::RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
  rect->sizeDelta = size;
  rect->SetAnchoredPosition(position);
  return object;
}

platform::Image* Picture(GameObject& object, std::shared_ptr<platform::Sprite> sprite,
                         platform::Color color) {
  auto* image = object.AddComponent<platform::Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  return image;
}

GameObject* Group(platform::Engine& engine, const std::string& name, GameObject* parent) {
  GameObject* group = engine.CreateGameObject(name, parent);
  group->AddComponent<platform::RectTransform>()->Stretch();
  return group;
}

}  // namespace UiParts

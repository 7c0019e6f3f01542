/*
 * Builds interface objects in code from two primitives, a rect whose anchor and pivot coincide and
 * an image laid on it, and stacks them into a number chip, a dialog shell and a dialog's header
 * band. Each builder hangs its object under the parent it is given and hands back the piece the
 * caller goes on to fill; a dialog's panel and close button come back through reference
 * parameters. DialogHeader measures the panel it is given, so the panel has to be sized first, as
 * Dialog does.
 */
#include "scenes/UiParts.hpp"

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Font.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/DialogAnimation.hpp"
#include "platform/ui/MeshEffect.hpp"
#include "platform/ui/Modal.hpp"
#include "platform/ui/RectTransform.hpp"
#include "ui/DeactiveMessageBox.hpp"

using platform::GameObject;

namespace UiParts {

platform::Text* HudText(platform::Engine& engine, const std::string& name, GameObject* parent,
                        platform::Vector2 anchor, platform::Vector2 offset, platform::Vector2 size,
                        int fontSize, platform::TextAnchor alignment) {
  GameObject* object = engine.CreateGameObject(name, parent);
  auto* rect = object->AddComponent<platform::RectTransform>();
  // Anchor and pivot share one value, so the offset runs between matching points: with anchor {1,
  // 0.5} and offset {-10, 0} the text's right edge sits 10 units inside the parent's right edge.
  rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
  rect->sizeDelta = size;
  rect->SetAnchoredPosition(offset);
  auto* text = object->AddComponent<platform::Text>();
  // The language index is read once, here; nothing in this function changes the font if the index
  // changes later.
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

// The sprite may be null: the builders below pass none for plain coloured shapes and round them
// through the returned image's cornerRadius.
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

platform::Text* Chip(platform::Engine& engine, const std::string& name, GameObject* parent,
                     platform::Vector2 position, float width, std::shared_ptr<platform::Sprite> icon,
                     platform::Color tint) {
  GameObject* chip = Rect(engine, name, parent, {0, 1}, position, {width, 52});
  auto* back = Picture(*chip, nullptr, {0.05f, 0.08f, 0.2f, 0.62f});
  back->cornerRadius = 16;
  back->shadowColor = {0, 0, 0, 0.3f};
  Picture(*Rect(engine, "Icon", chip, {0, 0.5f}, {8, 0}, {40, 40}), std::move(icon), tint);
  // The number's width leaves room for the icon: in a chip 200 wide the icon covers 8 to 48 and
  // the number, 140 wide and ending 10 before the right edge, covers 50 to 190.
  platform::Text* number = HudText(engine, "Number", chip, {1, 0.5f}, {-10, 0}, {width - 60, 48}, 28,
                                   platform::TextAnchor::middleRight);
  number->wrap = false;
  return number;
}

GameObject* Dialog(platform::Engine& engine, const std::string& name, GameObject& canvas,
                   platform::Vector2 size, GameObject*& panel) {
  GameObject* dialog = Group(engine, name, &canvas);
  Picture(*dialog, nullptr, {0.02f, 0.04f, 0.12f, 0.6f});
  dialog->AddComponent<platform::Modal>();
  panel = Rect(engine, "Panel", dialog, {0.5f, 0.5f}, {0, 0}, size);
  auto* back = Picture(*panel, nullptr, {1, 1, 1, 1});
  back->cornerRadius = 28;
  back->shadowColor = {0, 0, 0, 0.35f};
  // Gradient colours are written in 0 to 255, while the image colours run from 0 to 1.
  panel->AddComponent<platform::Gradient>()->endColor = {199, 224, 255, 255};
  // The animation callbacks hold a Ref and test it on each call, because they may be kept longer
  // than the message box lives.
  platform::Ref<DeactiveMessageBox> box = dialog->AddComponent<DeactiveMessageBox>();
  platform::AddDialogAnimation(
      *dialog, panel,
      [box] {
        if (DeactiveMessageBox* b = box.get()) b->PlayAudioShow();
      },
      [box] {
        if (DeactiveMessageBox* b = box.get()) b->DeactiveBox();
      });
  // Switched off last, so the caller can fill the panel before the dialog is first shown.
  dialog->SetActive(false);
  return dialog;
}

platform::Text* DialogHeader(platform::Engine& engine, GameObject& panel, GameObject*& close) {
  const float width = panel.GetComponent<platform::RectTransform>()->sizeDelta.x;
  GameObject* header = Rect(engine, "Header", &panel, {0.5f, 1}, {0, 0}, {width, 84});
  Picture(*header, nullptr, {0.2f, 0.45f, 0.95f, 1})->cornerRadius = 28;
  auto* shade = header->AddComponent<platform::Gradient>();
  shade->startColor = {64, 128, 250, 255};
  shade->endColor = {38, 92, 230, 255};
  // in the band's room left of the close button, long titles included ("EINSTELLUNGEN")
  platform::Text* title = HudText(engine, "TextTitle", header, {0.5f, 0.5f}, {-24, 0}, {width - 140, 64}, 32,
                                  platform::TextAnchor::middleCenter);
  // In a panel 600 wide the title covers 46 to 506 and this button 526 to 586. It gets no click
  // handler here; the caller attaches one to `close`.
  close = Rect(engine, "ButtonClose", header, {1, 0.5f}, {-14, 0}, {60, 60});
  Picture(*close, nullptr, {1, 0.35f, 0.3f, 1})->cornerRadius = 30;
  platform::Text* cross =
      HudText(engine, "Cross", close, {0.5f, 0.5f}, {0, 2}, {60, 60}, 32, platform::TextAnchor::middleCenter);
  cross->text = "X";
  // Replaces the language font HudText has just set, so the cross looks the same in each language.
  cross->font = platform::Font::Create("Noto Sans", true);
  return title;
}

}  // namespace UiParts

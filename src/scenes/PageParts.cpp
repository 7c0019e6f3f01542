/*
 * Builds the pieces that full-screen pages have in common: the shaded page itself, a separate 3D
 * stage with its own camera and light, caption buttons, and the bars at the top and bottom. Pages
 * and stages start inactive, so the caller has to activate them. Results come back as return
 * values or through reference parameters, and the texts returned are there for the caller to fill.
 */
#include "scenes/PageParts.hpp"

#include <cmath>

#include "items/EffectUpScore.hpp"
#include "platform/Light.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/MeshEffect.hpp"
#include "platform/ui/Modal.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/UiArt.hpp"
#include "scenes/UiParts.hpp"

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::TextAnchor;
using platform::Vector2;
using UiParts::HudText;
using UiParts::Picture;
using UiParts::Rect;

namespace {

// Turns a channel from 0 to 1 into 0 to 255, rounding to the nearest: 0.5 gives 127.5 and so 128.
// The value must stay within 0 to 1, as a larger one wraps around: 2 gives 510, stored as 254.
std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::lround(value * 255)); }

// Switches off the button's own click sound, so any sound for the press is up to the handler.
void Click(GameObject& object, std::function<void()> click) {
  auto* button = object.AddComponent<platform::Button>();
  button->playClickSound = false;
  button->onClick = std::move(click);
}

}  // namespace

namespace PageParts {

// `mainCamera` receives a plain child object without a camera component; as a child it is active
// only while the page is.
GameObject* Page(Engine& engine, GameObject& canvas, const std::string& name, Color top, Color bottom,
                 GameObject*& mainCamera) {
  GameObject* page = UiParts::Group(engine, name, &canvas);
  // The base is white, so the hue comes from the gradient, which takes its channels as bytes.
  Picture(*page, nullptr, {1, 1, 1, top.a});
  auto* shade = page->AddComponent<platform::Gradient>();
  shade->startColor = {Byte(top.r), Byte(top.g), Byte(top.b), Byte(top.a)};
  shade->endColor = {Byte(bottom.r), Byte(bottom.g), Byte(bottom.b), Byte(bottom.a)};
  page->AddComponent<platform::Modal>();
  mainCamera = engine.CreateGameObject("MainCamera", page);
  page->SetActive(false);
  return page;
}

// The stage has no parent, so `at` is its place in the world. Camera and light are its children,
// so they move with it and switch on and off with it.
GameObject* Stage(Engine& engine, const std::string& name, platform::Vector3 at, Color background,
                  platform::Ref<platform::Camera>& camera) {
  GameObject* stage = engine.CreateGameObject(name);
  stage->transform().localPosition = at;
  auto* view = engine.CreateGameObject("StageCamera", stage)->AddComponent<platform::Camera>();
  view->clearFlags = platform::CameraClearFlags::solidColor;
  view->backgroundColor = background;
  view->depth = 5;
  // Limits the camera to the hero layer: layer 8 would give the mask 256. An unknown layer gives a
  // negative number, which must not be shifted, so the camera then keeps its default mask.
  if (const int hero = platform::Layers::NameToLayer("KRV-Hero"); hero >= 0) view->cullingMask = 1 << hero;
  GameObject* sun = engine.CreateGameObject("StageLight", stage);
  sun->transform().SetLocalEulerAngles({35, 20, 0});
  sun->AddComponent<platform::Light>();
  stage->SetActive(false);
  camera = view;
  return stage;
}

// Adds no press handler: the caller wires one to the returned caption's parent. The caption's size
// is fixed here, so it does not follow a later change of the button's size.
platform::Text* CaptionButton(Engine& engine, const std::string& name, GameObject* parent, Vector2 anchor,
                              Vector2 position, Vector2 size, Color color, int fontSize) {
  GameObject* button = Rect(engine, name, parent, anchor, position, size);
  auto* back = Picture(*button, nullptr, color);
  // Low buttons get half-round ends and higher ones stop at 22: a height of 40 gives 20, a height
  // of 72 gives 22.
  back->cornerRadius = std::min(size.y / 2, 22.0f);
  back->shadowColor = {0, 0, 0, 0.3f};
  platform::Text* caption = HudText(engine, "Text", button, {0.5f, 0.5f}, {0, 1}, {size.x - 12, size.y - 4},
                                    fontSize, TextAnchor::middleCenter);
  caption->wrap = false;
  return caption;
}

TopBar BuildTopBar(Engine& engine, GameObject* page) {
  TopBar bar{};
  // The chips stand 8 apart: 12 + 176 + 8 = 196, then 196 + 112 + 8 = 316.
  bar.coins = UiParts::Chip(engine, "TotalCoin", page, {12, -12}, 176, UiArt::Coin(), {1, 0.85f, 0.2f, 1});
  bar.coins->color = {1, 0.85f, 0.2f, 1};
  bar.keys = UiParts::Chip(engine, "TotalKey", page, {196, -12}, 112, UiArt::Key(), {0.35f, 0.9f, 1, 1});
  bar.best = UiParts::Chip(engine, "TotalScore", page, {316, -12}, 152, UiArt::Trophy(), {1, 0.85f, 0.2f, 1});
  bar.bestEffect = bar.best->gameObject().AddComponent<EffectUpScore>();
  bar.bestEffect->myText = bar.best;
  return bar;
}

platform::Text* BuildBottomBar(Engine& engine, GameObject* page, std::function<void()> home,
                               std::function<void()> rank, std::function<void()> play) {
  struct Round {
    const char* name;
    std::shared_ptr<platform::Sprite> icon;
    Color tint;
    float x;
    std::function<void()> click;
  };
  // The array is not const, so the loop can move each handler out of it into its button.
  Round rounds[] = {{"ButtonHome", UiArt::Home(), {0.2f, 0.45f, 0.95f, 1}, 16, std::move(home)},
                    {"ButtonRank", UiArt::Trophy(), {1, 0.7f, 0.1f, 1}, 96, std::move(rank)}};
  for (Round& round : rounds) {
    GameObject* button = Rect(engine, round.name, page, {0, 0}, {round.x, 16}, {72, 72});
    auto* back = Picture(*button, nullptr, {1, 1, 1, 0.95f});
    // Half of the 72 side, which makes the square a circle.
    back->cornerRadius = 36;
    back->shadowColor = {0, 0, 0, 0.3f};
    Picture(*Rect(engine, "Icon", button, {0.5f, 0.5f}, {0, 0}, {48, 48}), round.icon, round.tint);
    Click(*button, std::move(round.click));
  }
  platform::Text* caption =
      CaptionButton(engine, "ButtonPlay", page, {1, 0}, {-16, 16}, {280, 72}, {0.2f, 0.78f, 0.3f, 1}, 34);
  Click(*caption->gameObject().parent(), std::move(play));
  return caption;
}

}  // namespace PageParts

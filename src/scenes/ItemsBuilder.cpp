/*
 * Builds the objects behind pickups and power-ups. BuildPools creates ready-made coins, items and
 * effects under one object and lists them in a HighItemsController, so they can be reused. The
 * other functions return or store prefabs: a name with a function that builds the model on a given
 * root when it is needed. Worn models and boards share two steps, Fit for their placement on each
 * character body and Attract for a pull on nearby things.
 */
#include "scenes/ItemsBuilder.hpp"

#include <optional>
#include <string>

#include "core/GameSounds.hpp"
#include "core/ItemAddHero.hpp"
#include "core/Modules.hpp"
#include "core/TypeItems.hpp"
#include "items/HighItemsController.hpp"
#include "items/ItemInformation.hpp"
#include "items/MagnetController.hpp"
#include "items/PlayParticle.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/ParticleSystem.hpp"
#include "platform/ParticleSystemRenderer.hpp"
#include "platform/Transform.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "runner/ChangeMeshHoverboard.hpp"
#include "runner/PlaySparksSkis.hpp"
#include "scenes/CharacterArt.hpp"
#include "scenes/CharacterFits.hpp"
#include "scenes/TrackArt.hpp"
#include "scenes/TrackBuilder.hpp"

using platform::Color;
using platform::GameObject;
using platform::Vector3;

namespace {

// The flights hold the runner's feet at 20 (the characters' lift heights): the rows pass at its chest.
constexpr float rowHeight = 21.5f;
// Enough for the longest lane run in view (50 units ahead at 5 apart) and a row behind.
constexpr int highCoins = 24;
// These pool sizes are also the number of effects of each sort that can be in use at once without
// reusing one.
constexpr int sparkles = 8;
constexpr int eatCoinEffects = 8;
constexpr int eatItemEffects = 3;
// The high rows' power-ups: two of each kind a flight may offer.
constexpr TypeItems highKinds[] = {TypeItems::sneaker, TypeItems::magnet,    TypeItems::xpoint,
                                   TypeItems::jetpack, TypeItems::hoverbike, TypeItems::key};

// Sets up a single puff: with no steady emission, all `count` particles leave together in every
// direction. They live 0.4 seconds, just inside the duration of 0.45, so the effect has faded when
// it ends.
platform::ParticleSystemRenderer* Burst(GameObject& object, Color color, int count, float size, float speed) {
  auto* particles = object.AddComponent<platform::ParticleSystem>();
  particles->duration = 0.45f;
  auto* look = object.AddComponent<platform::ParticleSystemRenderer>();
  look->emissionRate = 0;
  look->burst = count;
  look->startLifetime = 0.4f;
  look->startSpeed = speed;
  look->spreadAngle = 180;
  look->startSize = size;
  look->endSize = 0.05f;
  look->startColor = color;
  // The same colour with zero alpha, so the sparks fade out without changing hue.
  look->endColor = {color.r, color.g, color.b, 0};
  return look;
}

// An eaten effect: a burst of sparks (its first child) and the pickup's sound.
void EatEffect(GameObject& pool, HighItemsController::ObjectList& list, const std::string& name, Color color,
               const Modules::Clip& sound) {
  GameObject* effect = pool.engine().CreateGameObject(name, &pool);
  // The sound component is on the effect's root and the particles are on its child, so the child
  // must be created under this root.
  effect->AddComponent<PlayParticle>()->audioPlay = sound;
  Burst(*pool.engine().CreateGameObject("Sparks", effect), color, 14, 0.45f, 6);
  list.emplace_back(effect);
}

// An attraction area on a worn model.
struct Area {
  TypeMagnet type;
  float radius;
};

// The fits of the worn model `name` on every character body, on its root.
void Fit(GameObject& root, const std::string& name) {
  // The name is the key to the shipped fits, so it must match the data exactly; renaming a model
  // means renaming its fits.
  root.AddComponent<ItemAddHero>()->setupItem = CharacterFits::Shipped(name);
}

// An attraction area on a worn model's root.
void Attract(GameObject& root, const Area& area) {
  auto* magnet = root.AddComponent<MagnetController>();
  magnet->typeMagnet = area.type;
  magnet->radiusMagnet = area.radius;
  // a pull crosses the magnet's reach in about a third of a second
  magnet->speedMove = 0.6f;
  magnet->radiusEnd = 0.6f;
}

// A worn model `name` of an item's look, small, with an attraction area when given; its fits place it.
platform::Prefab Worn(TypeItems look, const std::string& name, float scale, std::optional<Area> area) {
  // The builder runs later, so name, scale and area are all captured by value. The scale goes on
  // the model and not on the root, which leaves the root's own transform to the fits.
  return {name, [=](GameObject& root) {
            GameObject* model = TrackArt::PickupModel(root, look);
            model->transform().localScale = {scale, scale, scale};
            Fit(root, name);
            // Without an area the model gets no MagnetController at all and is only for show.
            if (area) Attract(root, *area);
          }};
}

// A spray of sparks at one side of a board.
platform::ParticleSystem* Sparks(GameObject& board, const std::string& name, float x) {
  // Called once for each side, with x -0.6 and 0.6. The emitter sits low and 0.6 behind the
  // board's centre, and gives one burst of 18 with no steady emission.
  GameObject* side = board.engine().CreateGameObject(name, &board);
  side->transform().localPosition = {x, 0.1f, -0.6f};
  auto* particles = side->AddComponent<platform::ParticleSystem>();
  particles->duration = 0.5f;
  auto* look = side->AddComponent<platform::ParticleSystemRenderer>();
  look->emissionRate = 0;
  look->burst = 18;
  look->startLifetime = 0.35f;
  look->startSpeed = 5;
  look->spreadAngle = 60;
  look->startSize = 0.3f;
  look->endSize = 0.05f;
  look->startColor = {1, 0.85f, 0.3f, 1};
  // The sparks cool from yellow to orange while they fade.
  look->endColor = {1, 0.4f, 0.1f, 0};
  return particles;
}

}  // namespace

namespace ItemsBuilder {

void BuildPools(GameObject& poolOthers) {
  platform::Engine& engine = poolOthers.engine();
  auto* high = poolOthers.AddComponent<HighItemsController>();
  high->heighItems = rowHeight;
  for (int i = 0; i < highCoins; ++i) {
    GameObject* coin = TrackBuilder::BuildPickup(TypeItems::coin, poolOthers);
    // Marks the pickup as one of the high rows. It relies on BuildPickup having added an
    // ItemInformation, as the result is used unchecked.
    coin->GetComponent<ItemInformation>()->heightItem = true;
    // Pooled coins wait inactive until they are placed; otherwise all 24 would stand in the scene
    // from the start.
    coin->SetActive(false);
    high->listCoins.emplace_back(coin);
  }
  // The outer loop runs over the copies, so the list holds the six kinds in order and then again:
  // the sneakers are at 0 and 6, the keys at 5 and 11. The first six entries thus already offer
  // one of each kind.
  for (int copy = 0; copy < 2; ++copy)
    for (TypeItems kind : highKinds) {
      GameObject* item = TrackBuilder::BuildPickup(kind, poolOthers);
      item->GetComponent<ItemInformation>()->heightItem = true;
      item->SetActive(false);
      high->listItems.emplace_back(item);
    }
  for (int i = 0; i < sparkles; ++i) {
    GameObject* sparkle = engine.CreateGameObject("Sparkle", &poolOthers);
    Burst(*sparkle, {1, 0.95f, 0.6f, 1}, 6, 0.35f, 2);
    // The sparkle carries its particles on its own root and has no sound, unlike the eaten effects
    // below, where they are on a child.
    high->listParCoins.emplace_back(sparkle);
  }
  for (int i = 0; i < eatCoinEffects; ++i)
    EatEffect(poolOthers, high->listParEatCoins, "EatCoin", {1, 0.85f, 0.2f, 1}, GameSound("audioCoin"));
  for (int i = 0; i < eatItemEffects; ++i)
    EatEffect(poolOthers, high->listParEatItems, "EatItem", {0.5f, 0.9f, 1, 1}, GameSound("audioPowerUp"));
}

void WireWornModels() {
  Modules::itemMagnet = Worn(TypeItems::magnet, "Magnet", 0.5f, Area{TypeMagnet::magnet, 10});
  // Only the left shoe gets an area, so a worn pair pulls once and not twice.
  Modules::itemShoeLeft = Worn(TypeItems::sneaker, "ShoeLeft", 0.4f, Area{TypeMagnet::sneaker, 4});
  Modules::itemShoeRight = Worn(TypeItems::sneaker, "ShoeRight", 0.4f, std::nullopt);
  Modules::itemRocket = Worn(TypeItems::jetpack, "Rocket", 0.7f, std::nullopt);
  Modules::itemCable = Worn(TypeItems::hoverbike, "Cable", 0.9f, std::nullopt);
}

platform::Prefab BoardModel() {
  return {"Skis", [](GameObject& root) {
            // The deck is lifted by 0.05, the same as in BoardShowModel, so a board rides and is
            // shown at one height.
            CharacterArt::AddDeck(root)->transform().localPosition = {0, 0.05f, 0};
            auto* sparks = root.AddComponent<PlaySparksSkis>();
            sparks->parLeft = Sparks(root, "SparksLeft", -0.6f);
            sparks->parRight = Sparks(root, "SparksRight", 0.6f);
            Fit(root, "Skis");
            Attract(root, Area{TypeMagnet::hoverboard, 4});
          }};
}

platform::Prefab BoardShowModel(const std::string& code) {
  // Named and fitted as "Skis" like BoardModel, so both use the same placement. It leaves out the
  // sparks and the attraction area, which have no use on the character page.
  return {"Skis", [code](GameObject& root) {
            GameObject* deck = root.engine().CreateGameObject("Deck", &root);
            deck->transform().localPosition = {0, 0.05f, 0};
            auto* renderer = deck->AddComponent<platform::MeshRenderer>();
            // An unknown code matches nothing and leaves a deck without mesh or material. HeroPage
            // takes its codes from this same list, so its boards do find a look.
            for (const SetupMeshHoverboard& look : CharacterArt::BoardLooks())
              if (look.id == code) {
                renderer->mesh = look.mesh;
                renderer->material = look.material;
              }
            Fit(root, "Skis");
          }};
}

platform::Prefab BalloonModel() {
  // Named after the item type through ToString, so the prefab's name follows that function.
  return {std::string(ToString(TypeItems::balloon)), [](GameObject& root) {
            GameObject* model = TrackArt::PickupModel(root, TypeItems::balloon);
            // Position and scale go on the model, so the root stays at the carrying point while
            // the balloon, three times its pickup size, floats 5.5 above it.
            model->transform().localPosition = {0, 5.5f, 0};
            model->transform().localScale = {3, 3, 3};
          }};
}

platform::Prefab AddPointLabel() {
  return {"PanelEffectAddPoint", [](GameObject& root) {
            auto* rect = root.AddComponent<platform::RectTransform>();
            rect->sizeDelta = {160, 60};
            // The text sits on a child, so the root can be moved or scaled without touching it. No
            // string is set here, and the font follows the language current when the label is
            // made.
            GameObject* label = root.engine().CreateGameObject("TextXPoint", &root);
            label->AddComponent<platform::RectTransform>()->sizeDelta = {160, 60};
            auto* text = label->AddComponent<platform::Text>();
            text->font = AllLanguages::FontA(Modules::indexLanguage);
            text->fontSize = 44;
            text->color = {0.75f, 0.45f, 1, 1};
            text->outlineColor = {0.1f, 0.05f, 0.2f, 0.9f};
            text->alignment = platform::TextAnchor::middleCenter;
          }};
}

}  // namespace ItemsBuilder

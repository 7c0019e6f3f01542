#pragma once
#include <vector>

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

// On Modules::poolOthers: the rows of high coins (and now and then a group of
// power-ups) placed ahead of the hero at flight height during trampoline,
// jetpack and cable flights, cleared when the flight ends; and the pooled
// pickup effects (the appearance sparkle, the eaten effects). Everything is
// pooled: shown and hidden, never created while playing.
class HighItemsController : public platform::Component {
 public:
  using ObjectList = std::vector<platform::Ref<platform::GameObject>>;

  float heighItems = 27;
  float farMaxItems = 50;
  platform::Vector2 rangeChange{15, 30};        // bounds of the coins of one lane run
  int percentItems = 5;                         // chance of a power-up group in a lane run
  ObjectList listCoins;                         // high coins (heightItem pickups)
  ObjectList listItems;                         // high power-ups
  ObjectList listParCoins;                      // appearance sparkles (a particle system each)
  ObjectList listParEatCoins, listParEatItems;  // eaten effects (a PlayParticle each)
  bool lockAllItem = true;
  int oldIndexCoins = 0;
  int runCoinLane = 0;
  int totalCoinLane = 15;
  int indexLane = 0;
  int oldLane = 0;
  float distance = 5;

  // The component on Modules::poolOthers, or null.
  static HighItemsController* Instance();

  void FixedUpdate() override;
  // Hides every high coin and item; the lane state stays.
  void ResetAllItems();
  void PlayEffectCoin(platform::GameObject& parent);
  void PlayEffectEatCoins(const platform::Vector3& pointShow);
  void PlayEffectEatItems(const platform::Vector3& pointShow);

 private:
  void Place(platform::GameObject& item, float x) const;
  void NewLaneRun();
  void PlaceGroup();
  static void PlayEffectEat(const ObjectList& pool, const platform::Vector3& pointShow, bool isCoins);
};

#pragma once
#include <memory>
#include <string>

#include "platform/Component.hpp"
#include "platform/Engine.hpp"
#include "platform/Sprite.hpp"

// A board template of the scene: the board's code, its price in coins, the index of its description,
// its badge (or none) and its model. ListCharacterUse publishes the templates in their order.
class SkisController : public platform::Component {
 public:
  std::string idSkis = "001";
  int costSkis = 10000;
  int noteSkis = 0;
  std::shared_ptr<platform::Sprite> iconSale;
  platform::Prefab model;
};

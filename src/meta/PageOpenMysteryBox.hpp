#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "core/PageController.hpp"
#include "platform/CallTarget.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

// The mystery-box page: a 3D box turns in the middle; a tap opens it and, half a second later, shows and pays
// its prize; the next tap opens the next box waiting, or goes on to the page that follows (the results after
// a run, the shop after its chest box). The whole page is one tap target; the back key taps it too.
class PageOpenMysteryBox : public PageController, public platform::CallTarget {
 public:
  using TextRef = platform::Ref<platform::Text>;

  using ObjectRef = platform::Ref<platform::GameObject>;

  TextRef textKey, textCoin, textBox, textStatus, textTitleItem, textNoteItem;
  // The 3D view the box stands in, shown with the page: its root, its camera, and the interface point
  // the box stands at.
  ObjectRef stage;
  platform::Ref<platform::Camera> stageCamera;
  ObjectRef pointBox;
  platform::Prefab mysteryBox;               // the box's model; a fresh copy for every box
  ObjectRef mysteryBoxUse;                   // the closed box
  ObjectRef effectAuraUse;                   // the glow behind it
  platform::Ref<platform::Image> itemBonus;  // the prize shown
  // The prizes by kind (coins, keys, hoverboards, head starts, score boosters): icon and amount range.
  std::vector<std::shared_ptr<platform::Sprite>> listItemBonus;
  platform::Vector2 valueItem[5] = {{200, 1500}, {1, 3}, {1, 3}, {1, 2}, {1, 2}};
  float timeCreateItem = 0.5f;
  bool openDone = false;
  bool allowTap = true;

  void CallStart() override;
  void TapScene();
  void CreateItemBonus();
  void AllowClickTap() { allowTap = true; }
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  // "CallStart" as a page opens it.
  bool ReceiveCall(std::string_view operation, const platform::CallArgument& argument) override;

 private:
  void Leave();
  float opening_ = -1;  // seconds since the tap that opens the box; -1 while it is closed
};

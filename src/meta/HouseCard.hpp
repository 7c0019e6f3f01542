#pragma once
#include <cstdint>
#include <memory>

#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "services/RewardedVideoProvider.hpp"

// The game's own rewarded video: a full-screen card of a character or board the player has not
// unlocked yet, turning in 3D, with its name and price, that counts down rewardSeconds. Watched to the
// end it answers true, closed early (AdClose, the back key) false. The game's sound is paused under it.
class HouseCard : public RewardedVideoProvider {
 public:
  int rewardSeconds = 5;
  platform::Ref<platform::Text> textName, textPrice, textCount;
  platform::Ref<platform::Image> icon, ring;  // the offer's picture (the game's emblem when there is none)
  std::shared_ptr<platform::Sprite> emblem;
  // The 3D view the offer turns in, active while the card shows: its root and its camera, which draws
  // into a picture that `icon` shows.
  platform::Ref<platform::GameObject> stage;
  platform::Ref<platform::Camera> stageCamera;
  float scaleHero = 1.5f, scaleSkis = 1.8f;

  bool Ready() const override { return !answer_; }
  void Show(Answer answer) override;
  // The card's close button.
  void ButtonCloseClick();
  void Update() override;
  void OnDestroy() override;

 private:
  void Finish(bool earned);
  Answer answer_;
  void ShowView();
  platform::Ref<platform::GameObject> model_;
  std::shared_ptr<platform::Sprite> view_ = std::make_shared<platform::Sprite>();
  std::int64_t viewFrame_ = -1;
  float remaining_ = 0;
};

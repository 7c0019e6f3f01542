#pragma once
#include <memory>

#include "platform/Ref.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "services/RewardedVideoProvider.hpp"

// The game's own rewarded video: a full-screen card of a character or board the player has not
// unlocked yet, with its price, that counts down rewardSeconds. Watched to the end it answers true,
// closed early (AdClose, the back key) false. The game's sound is silent under it.
class HouseCard : public RewardedVideoProvider {
 public:
  int rewardSeconds = 5;
  platform::Ref<platform::Text> textName, textPrice, textCount;
  platform::Ref<platform::Image> icon, ring;
  std::shared_ptr<platform::Sprite> iconHero, iconSkis;

  bool Ready() const override { return !answer_; }
  void Show(Answer answer) override;
  // The card's close button.
  void ButtonCloseClick();
  void Update() override;
  void OnDestroy() override;

 private:
  void Finish(bool earned);
  Answer answer_;
  float remaining_ = 0;
};

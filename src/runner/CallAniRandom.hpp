#pragma once
#include <random>
#include <string>

#include "platform/Animator.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

// Fires a trigger on a decorative object's animator now and then: after a
// random time in [timeRandom.x, timeRandom.y], again and again, while the object,
// its parent and the main page are shown. The times come from a generator of
// its own, so decoration never moves the game's draws (the track, the pickups).
class CallAniRandom : public platform::Component {
 public:
  platform::Ref<platform::Animator> myAnimator;
  std::string nameTrigger = "TriPlay";
  platform::Vector2 timeRandom{1, 5};

  void Start() override;
  void PlayAnimation();

 private:
  void ScheduleNext();
  std::minstd_rand dice_{1};
};

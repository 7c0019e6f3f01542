#pragma once
#include "platform/Component.hpp"
#include "platform/CurvedWorldController.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

// Keeps the curved world wandering during a run: each physics step in play,
// each of the four bend parameters drifts by a random step (scaled by the run
// speed) until it meets one of its bounds, where a new drift is drawn.
class CurvedController : public platform::Component {
 public:
  platform::Ref<platform::CurvedWorldController> myCurved;
  float maxXBend = 0, minXBend = 0, maxYBend = 0, minYBend = 0;
  float maxXBias = 0, minXBias = 0, maxYBias = 0, minYBias = 0;
  platform::Vector2 speedXBend{-0.01f, 0.01f};
  platform::Vector2 speedYBend{-0.01f, 0.01f};
  platform::Vector2 speedXBias{-0.01f, 0.01f};
  platform::Vector2 speedYBias{-0.01f, 0.01f};
  bool mesRunXBend = false, mesRunYBend = false, mesRunXBias = false, mesRunYBias = false;
  float valueXBend = 0, valueYBend = 0, valueXBias = 0, valueYBias = 0;

  void Start() override;
  void FixedUpdate() override;

 private:
  static void Drift(float& parameter, float minimum, float maximum, const platform::Vector2& speed,
                    bool& running, float& value);
};

#include "track/ChangeLightFence.hpp"

#include "platform/GameObject.hpp"
#include "platform/Random.hpp"

void ChangeLightFence::Start() {
  lightRedNow = true;
  myMesh = gameObject().GetComponent<platform::MeshRenderer>();
  started_ = true;
  ScheduleNext();
}

// The chain ends when the light is switched off; a pooled light that comes
// back picks it up again from the colour it shows.
void ChangeLightFence::OnEnable() {
  if (started_ && !IsInvoking("UpdateNewLight")) ScheduleNext();
}

void ChangeLightFence::OnDisable() { CancelInvoke("UpdateNewLight"); }

void ChangeLightFence::UpdateNewLight() {
  if (lightRedNow) {
    Show(lightGreen);
    lightRedNow = false;
  } else if (lightYellow && !lightYellowNow) {
    Show(lightYellow);
    lightYellowNow = true;
  } else {
    Show(lightRed);
    lightRedNow = true;
    lightYellowNow = false;
  }
  ScheduleNext();
}

void ChangeLightFence::ScheduleNext() {
  Invoke("UpdateNewLight", platform::Random::Range(timeChange.x, timeChange.y), [this] { UpdateNewLight(); });
}

void ChangeLightFence::Show(const std::shared_ptr<platform::Material>& material) {
  if (myMesh) myMesh->material = material;
}

#pragma once
#include <memory>

#include "platform/Component.hpp"
#include "platform/Material.hpp"
#include "platform/Math.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Ref.hpp"

// A signal light: cycles red → green → yellow → red (red ↔ green without a
// yellow material), each phase lasting a random 5 to 10 seconds.
class ChangeLightFence : public platform::Component {
 public:
  std::shared_ptr<platform::Material> lightRed;
  std::shared_ptr<platform::Material> lightGreen;
  std::shared_ptr<platform::Material> lightYellow;  // may be absent
  platform::Vector2 timeChange{5, 10};
  bool lightRedNow = true;
  bool lightYellowNow = false;
  platform::Ref<platform::MeshRenderer> myMesh;

  void UpdateNewLight();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ScheduleNext();
  void Show(const std::shared_ptr<platform::Material>& material);
  bool started_ = false;
};

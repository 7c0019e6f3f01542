#pragma once
#include <vector>

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"

// On the main page's container: the terrain pool and the main page's interface groups show while
// the page does, so another page in front hides the track, the menu and the HUD (and gives each
// group back as it was when the main page comes back).
class CheckActiveMain : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> mainPageUi;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<platform::Ref<platform::GameObject>> hidden_;
};

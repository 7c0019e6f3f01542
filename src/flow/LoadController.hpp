#pragma once
#include <string>

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Image.hpp"

// The loading sequence: fills the segment pool while the progress bar grows,
// then closes the transition panel and loads the main scene.
class LoadController : public platform::Component {
 public:
  std::string nameSceneLoad = "MainGame";
  platform::Ref<platform::GameObject> poolTerrains;
  platform::Ref<platform::GameObject> poolOthers;
  platform::Ref<platform::Image> imgProgress;
  platform::Color colorStart{1, 0.55f, 0.1f, 1};
  platform::Color colorEnd{0.2f, 0.85f, 0.3f, 1};
  platform::Ref<platform::GameObject> effectPanel;

  void CallStart();

 private:
  void CallRun();
  void CheckProgress();
  void NextScene();
};

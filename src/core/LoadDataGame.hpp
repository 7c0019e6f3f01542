#pragma once
#include <utility>

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"

// The start-up step of the loading scene: counts the launch, starts the timed
// reward clocks on the first launch and reads the saved progress. The store
// must be open (SaveLoadData::Open) before it runs.
class LoadDataGame : public platform::Component {
 public:
  static constexpr int maxTotalUseGame = 1000;

  // The scene object holding the resource list and the rival list holder.
  platform::Ref<platform::GameObject> listResources;

  explicit LoadDataGame(platform::Ref<platform::GameObject> resources = {})
      : listResources(std::move(resources)) {}

  // The same start-up path for the scene and for tools without a scene.
  static void StartUp();

  // StartUp, then publishes listResources to Modules.
  void Awake() override;
};

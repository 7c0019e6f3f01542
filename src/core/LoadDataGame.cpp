#include "core/LoadDataGame.hpp"

#include <algorithm>
#include <climits>

#include "core/Modules.hpp"
#include "core/SaveLoadData.hpp"
#include "platform/Time.hpp"

void LoadDataGame::StartUp() {
  platform::Time::timeScale = 1;
  // the launch is counted in the store of this device's progress
  Modules::UseDeviceKey();

  {
    const auto saves = SaveLoadData::SaveTogether();
    Modules::totalUseGame = SaveLoadData::LoadInteger("SaveTotalUseGame", 0, 0, INT_MAX);
    if (Modules::totalUseGame == 0) {
      // First launch: the free-board and free-key timers start now.
      Modules::SaveNewDateTime("GetSkis");
      Modules::SaveNewDateTime("GetKey");
    }
    Modules::totalUseGame = std::min(Modules::totalUseGame, maxTotalUseGame - 1) + 1;
    SaveLoadData::SaveInteger("SaveTotalUseGame", Modules::totalUseGame);
  }

  Modules::LoadDataSave();
}

void LoadDataGame::Awake() {
  StartUp();
  Modules::listResources = listResources;
}

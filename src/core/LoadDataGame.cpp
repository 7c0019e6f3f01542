#include "core/LoadDataGame.hpp"

#include <algorithm>

#include "core/Modules.hpp"
#include "core/SaveLoadData.hpp"
#include "platform/Time.hpp"

void LoadDataGame::StartUp() {
  platform::Time::timeScale = 1;

  platform::Store& store = SaveLoadData::store();
  Modules::totalUseGame = store.GetInt("SaveTotalUseGame", 0);
  if (Modules::totalUseGame == 0) {
    // First launch: the free-board and free-key timers start now.
    Modules::SaveNewDateTime("GetSkis");
    Modules::SaveNewDateTime("GetKey");
  }
  Modules::totalUseGame = std::min(Modules::totalUseGame, maxTotalUseGame - 1) + 1;
  store.SetInt("SaveTotalUseGame", Modules::totalUseGame);
  store.Flush();

  Modules::LoadDataSave();
}

void LoadDataGame::Awake() {
  StartUp();
  Modules::listResources = listResources;
}

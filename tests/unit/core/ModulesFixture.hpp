#pragma once
#include <string>

#include "core/GameConfig.hpp"
#include "core/Modules.hpp"
#include "core/SaveLoadData.hpp"
#include "support/EngineFixture.hpp"

// A headless engine, Modules at its initial values and an empty store in
// memory, keyed as LoadDataSave keys it for the fixture's device.
class ModulesTest : public EngineTest {
 protected:
  // The first five characters of EngineTest's device id.
  static constexpr const char* deviceKey = "test-";

  ModulesTest() {
    Modules::RestoreInitialValues();
    SaveLoadData::Open({});
    SaveLoadData::khoaBiMat = deviceKey;
  }
  ~ModulesTest() override {
    Modules::RestoreInitialValues();
    SaveLoadData::Close();
    SaveLoadData::khoaBiMat = GameConfig::Get().saveCipherKey;
  }

  static platform::Store& store() { return SaveLoadData::store(); }
  // A value as this device would have saved it.
  static void Saved(const std::string& key, const std::string& value) {
    SaveLoadData::SaveData(key, value, true);
  }
  static std::string Read(const std::string& key) { return SaveLoadData::LoadData(key, true); }
};

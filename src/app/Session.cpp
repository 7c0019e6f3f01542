#include "app/Session.hpp"

#include <nlohmann/json.hpp>

#include "core/LoadDataGame.hpp"
#include "core/Modules.hpp"
#include "core/SaveDump.hpp"
#include "core/SaveLoadData.hpp"
#include "platform/Device.hpp"
#include "platform/Log.hpp"
#include "platform/Paths.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"

Session::Session(const Options& options) : options_(options) {
  platform::Random::InitState(options.seed);
  if (options.deviceId) platform::Device::SetUniqueIdentifier(*options.deviceId);
  const std::filesystem::path dataDir = options.dataDir.empty() ? platform::UserDataDir() : options.dataDir;
  if (!SaveLoadData::Open(dataDir)) {
    platform::Log("velora: cannot open saved progress in " + dataDir.string());
    return;
  }
  engine_ = std::make_unique<platform::Engine>();
  LoadDataGame::StartUp();
  ok_ = true;
}

Session::~Session() {
  engine_.reset();
  SaveLoadData::Close();
}

std::string Session::DumpSave() const { return DumpSaveJson(); }

std::string Session::RunHeadless() {
  constexpr float frameSeconds = 1.0f / 60.0f;
  engine_->RunFrames(options_.frames, frameSeconds);
  nlohmann::ordered_json summary;
  summary["frames"] = options_.frames;
  summary["seed"] = options_.seed;
  summary["seconds"] = platform::Time::time;
  summary["statusGame"] = ToString(Modules::statusGame);
  return summary.dump();
}

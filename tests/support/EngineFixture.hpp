#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/Device.hpp"
#include "platform/Engine.hpp"
#include "platform/Input.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"

// A headless engine with fresh time and input, a seeded generator and the
// machine's device facts replaced by fixed ones.
class EngineTest : public testing::Test {
 protected:
  EngineTest() {
    platform::Time::Reset();
    platform::Input::Reset();
    platform::Random::InitState(1);
    platform::Device::SetUniqueIdentifier("test-device-0001");
    platform::Device::SetLanguage(platform::SystemLanguage::English);
    platform::Device::SetClock([] { return platform::DateTime{2026, 12, 23, 10, 30, 0}; });
  }
  ~EngineTest() override {
    engine.reset();
    platform::Device::Reset();
    platform::Time::Reset();
    platform::Input::Reset();
  }
  void Frames(int n, float seconds = 1.0f / 60.0f) { engine->RunFrames(n, seconds); }

  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
};

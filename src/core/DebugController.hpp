#pragma once
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Text.hpp"

// The on-screen debug overlay: frame rate once a second, the last 30 lines kept.
class DebugController : public platform::Component {
 public:
  static constexpr int keptLines = 30;
  platform::Ref<platform::Text> textDebug;
  bool checkFPS = true;

  void Start() override;

 private:
  void UpdateFPS();
  void TrimLines();
};

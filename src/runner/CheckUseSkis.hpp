#pragma once
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace platform {
class GameObject;
}

// The board carried on the back while boards are in stock and none is ridden.
class CheckUseSkis : public platform::Component {
 public:
  // The bone a ridden board is attached to, as its child "Skis".
  platform::Ref<platform::GameObject> boneControllSkis;
  platform::Ref<platform::GameObject> meshShowSkis;  // the board model on the back

  void FixedUpdate() override;

 private:
  bool Riding() const;
};

#pragma once
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace platform {
class GameObject;
}

// The board carried on the back while boards are in stock and none is ridden.
class CheckUseSkis : public platform::Component {
 public:
  // A ridden board is attached here as the child "Skis".
  platform::Ref<platform::GameObject> boneControllSkis;
  platform::Ref<platform::GameObject> meshShowSkis;  // the board model on the back

  void FixedUpdate() override;

 private:
  bool Riding() const;
};

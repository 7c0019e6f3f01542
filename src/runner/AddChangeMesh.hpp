#pragma once
#include "platform/Component.hpp"
#include "platform/Engine.hpp"

// Gives its object a copy of `objectCheck` as a child when it starts: how a
// board model receives the child that changes its look.
class AddChangeMesh : public platform::Component {
 public:
  platform::Prefab objectCheck;

  void Start() override;
};

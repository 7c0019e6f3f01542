#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Material.hpp"
#include "platform/Mesh.hpp"

// The look of one board: its code and the mesh and material that show it.
struct SetupMeshHoverboard {
  std::string id;
  std::shared_ptr<platform::Mesh> mesh;
  std::shared_ptr<platform::Material> material;
};

// On a child of a board model: whenever it is enabled, the parent shows the
// look of the chosen board (codeSkisUse). A code without a look keeps the
// parent's own mesh and material.
class ChangeMeshHoverboard : public platform::Component {
 public:
  std::vector<SetupMeshHoverboard> listHoverboard;

  void OnEnable() override;
};

#pragma once
#include <memory>

#include "platform/Component.hpp"
#include "platform/Material.hpp"
#include "platform/Mesh.hpp"

namespace platform {

// Draws a mesh at its object's transform. Renderers that share a material are
// drawn together; `color` multiplies the material and vertex colours. Without a
// material the surface is opaque and lit.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat = nullptr)
      : mesh(std::move(m)), material(std::move(mat)) {}

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  Color color{1, 1, 1, 1};
};

}  // namespace platform

/*
 * Gives the parent's renderer the first look whose id equals codeSkisUse each time this child is
 * enabled; without a parent, a renderer or a match nothing changes.
 */
#include "runner/ChangeMeshHoverboard.hpp"

#include "core/Modules.hpp"
#include "platform/GameObject.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Transform.hpp"

void ChangeMeshHoverboard::OnEnable() {
  platform::GameObject* parent = gameObject().parent();
  if (!parent) return;
  auto* renderer = parent->GetComponent<platform::MeshRenderer>();
  if (!renderer) return;
  for (const SetupMeshHoverboard& look : listHoverboard)
    if (look.id == Modules::codeSkisUse) {
      renderer->mesh = look.mesh;
      renderer->material = look.material;
      return;
    }
}

/*
 * Shows the board on the back by rereading the bone's children and the stock at each FixedUpdate,
 * so mounting, losing or running out of boards needs no notification here.
 */
#include "runner/CheckUseSkis.hpp"

#include "core/Modules.hpp"
#include "platform/GameObject.hpp"

bool CheckUseSkis::Riding() const {
  const platform::GameObject* bone = boneControllSkis.get();
  if (!bone) return false;
  for (std::size_t i = 0; i < bone->childCount(); ++i)
    if (const platform::GameObject* child = bone->GetChild(i); child->name == "Skis" && !child->destroyed())
      return true;
  return false;
}

void CheckUseSkis::FixedUpdate() {
  platform::GameObject* back = meshShowSkis.get();
  if (!back) return;
  const bool show = !Riding() && Modules::totalSkis > 0;
  if (back->activeSelf() != show) back->SetActive(show);
}

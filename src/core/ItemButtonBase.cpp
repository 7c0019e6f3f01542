/*
 * Switches the lock overlay of an item button.
 */
#include "core/ItemButtonBase.hpp"

#include "platform/GameObject.hpp"
#include "platform/ui/Image.hpp"

void ItemButtonBase::ShowLock(bool locked) {
  platform::GameObject* lock = gameObject().Find("IconLock");
  if (!lock) return;
  // Only the image component is switched; "IconLock" itself keeps its active state.
  if (auto* image = lock->GetComponent<platform::Image>()) image->SetEnabled(locked);
  for (std::size_t i = 0; i < lock->childCount(); ++i) lock->GetChild(i)->SetActive(locked);
}

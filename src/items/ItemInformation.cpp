#include "items/ItemInformation.hpp"

#include "platform/GameObject.hpp"

void ItemInformation::CallStart() { gameObject().SetActive(true); }

void ItemInformation::ResetItem() {}

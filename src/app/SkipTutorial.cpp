#include "app/SkipTutorial.hpp"

#include "core/GameGuide.hpp"
#include "core/Modules.hpp"
#include "platform/Engine.hpp"

void SkipTutorial::Update() {
  if (!Modules::listResources) return;  // the saved progress is not read yet
  GameGuide::Skip();
  engine().Destroy(this);
}

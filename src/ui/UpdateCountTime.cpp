/*
 * Counts timeBegin down in the text: from the default 3 it shows 3, 2, 1, 0, and the third
 * UpdateValueCount call restores the time scale before destroying the object.
 */
#include "ui/UpdateCountTime.hpp"

#include <string>

#include "platform/Engine.hpp"
#include "platform/Time.hpp"

void UpdateCountTime::Start() { Show(); }

void UpdateCountTime::UpdateValueCount() {
  if (gameObject().destroyed()) return;  // a cycle's end after the last one
  --timeBegin;
  Show();
  if (timeBegin > 0) return;
  platform::Time::timeScale = 1;
  if (platform::GameObject* dialog = parentMe.get()) dialog->SetActive(false);
  engine().Destroy(&gameObject());
}

void UpdateCountTime::Show() {
  if (platform::Text* text = myText.get()) text->text = std::to_string(timeBegin);
}

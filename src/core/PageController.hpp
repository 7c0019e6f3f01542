#pragma once
#include "platform/Component.hpp"

// A full-screen page. Its controller sits on the container's child "MainCamera";
// opening the page calls CallStart(), which refreshes it.
class PageController : public platform::Component {
 public:
  virtual void CallStart() {}

 protected:
  // The back key came this frame and no dialog took it (a page acts on it as its Home or tap).
  static bool BackKeyPressed();
};

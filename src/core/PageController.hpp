#pragma once
#include "platform/Component.hpp"

// A full-screen page. Its controller sits on the container's child "MainCamera";
// opening the page calls CallStart(), which refreshes it.
class PageController : public platform::Component {
 public:
  virtual void CallStart() {}
};

#pragma once
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"

// The moves between the menu's full-screen pages: each page's container holds its controller on the
// child "MainCamera"; the main page is containMainGame.
class PageNavigation {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  // A choice on a page changed what the menu shows (the character or board used): the next return
  // to the main page rebuilds it. Its own flag, so the run's status stays as it is.
  static inline bool menuNeedsReset = false;

  // Hides `from`, shows `to` and starts its controller (CallStart); nothing without `to`.
  static void Open(const ObjectRef& from, const ObjectRef& to);
  // Play: the tap-to-play sound, then the main page starts a run at once.
  static void Play(const ObjectRef& from);
  // Home: back to the main page, rebuilt when a run is over or a choice changed it.
  static void Home(const ObjectRef& from);
  // Back to the main page as it was (a run's end stays on its score).
  static void Return(const ObjectRef& from);
  // Whether the back key was pressed this frame.
  static bool BackPressed();

 private:
  static void ShowMain(const ObjectRef& from, bool play);
};

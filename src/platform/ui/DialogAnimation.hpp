#pragma once

namespace platform {

class Animator;
class GameObject;

// The animator every dialog opens and closes with, in unscaled time (a paused
// game still animates its dialogs): "TriOpen" grows the dialog from 0.85 of its
// size and fades it in over 0.25 s; "TriClose" shrinks it to 0.9 and fades it
// out over 0.2 s, then deactivates it. Adds a CanvasGroup for the fade when the
// dialog has none.
Animator* AddDialogAnimation(GameObject& dialog);

}  // namespace platform

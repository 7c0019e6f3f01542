#pragma once

namespace platform {

class Animator;
class GameObject;

// The animator every dialog opens and closes with, in unscaled time (a paused
// game still animates its dialogs): "TriOpen" grows the dialog's body (the
// dialog itself unless given) from 0.85 of its size and fades the dialog in
// over 0.25 s; "TriClose" shrinks the body to 0.9 and fades the dialog out over
// 0.2 s, then deactivates it. Adds a CanvasGroup for the fade when the dialog
// has none.
Animator* AddDialogAnimation(GameObject& dialog, GameObject* body = nullptr);

}  // namespace platform

#pragma once
#include <functional>

namespace platform {

class Animator;
class GameObject;

// The animator every dialog opens and closes with, in unscaled time (a paused
// game still animates its dialogs): "TriOpen" grows the dialog's body (the
// dialog itself unless given) from 0.85 of its size and fades the dialog in
// over 0.25 s; "TriClose" shrinks the body to 0.9 and fades the dialog out over
// 0.2 s, then deactivates it. `opened` is called as the opening begins and
// `closed`, when given, as the closing ends instead of the deactivation. Adds a
// CanvasGroup for the fade when the dialog has none.
Animator* AddDialogAnimation(GameObject& dialog, GameObject* body = nullptr,
                             std::function<void()> opened = {}, std::function<void()> closed = {});

}  // namespace platform

/*
 * Closes the dialog through its animation, or at once when it has no animator, and hands the run
 * on to its game-over handling.
 */
#include "meta/MessageBonusFirst.hpp"

#include "core/Modules.hpp"
#include "core/RunFlowBase.hpp"
#include "platform/Animator.hpp"
#include "platform/GameObject.hpp"

void MessageBonusFirst::ButtonCloseBox() {
  if (auto* animator = gameObject().GetComponent<platform::Animator>())
    animator->SetTrigger("TriClose");
  else
    gameObject().SetActive(false);
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->HandleGameOver();
  Modules::PlayAudioClipFree(Modules::audioButton);
}

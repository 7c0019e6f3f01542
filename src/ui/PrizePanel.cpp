/*
 * Each show restarts the hide timer, so an earlier one cannot cut it short.
 */
#include "ui/PrizePanel.hpp"

#include "platform/GameObject.hpp"

void PrizePanel::OnEnable() {
  CancelInvoke("HidePanel");
  Invoke("HidePanel", showSeconds, [this] { HidePanel(); });
}

void PrizePanel::HidePanel() { gameObject().SetActive(false); }

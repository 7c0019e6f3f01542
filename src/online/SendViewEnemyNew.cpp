/*
 * Streams one player's race to the other: Capture, run by a repeating timer, notes the score and
 * starts a picture, WriteState packs what waits into bytes, and ReadState unpacks them on the
 * other side. Both directions stand still unless Modules::startViewOnline is set.
 */
#include "online/SendViewEnemyNew.hpp"

#include <cmath>

#include "core/Modules.hpp"
#include "online/NetworkMagnager.hpp"
#include "platform/Log.hpp"

void SendViewEnemyNew::CallStart() {
  statusSend = false;
  // A second CallStart would otherwise leave two capture timers running.
  CancelInvoke("Capture");
  if (isWriting) InvokeRepeating("Capture", 0.1f, 0.1f, [this] { Capture(); });
}

void SendViewEnemyNew::Capture() {
  if (!Modules::startViewOnline) return;
  const NetworkMagnager* manager = NetworkMagnager::Instance();
  if (!manager || manager->RoundTripMs() > static_cast<std::uint32_t>(maxPing)) return;
  score_ = static_cast<std::uint32_t>(std::lround(std::max(0.0f, Modules::scorePlayer)));
  live_.Capture();
  statusSend = true;
}

std::vector<std::uint8_t> SendViewEnemyNew::WriteState() {
  if (!Modules::startViewOnline) return {};
  // the picture comes a frame or two after its capture; the score goes with it, or alone
  const std::vector<std::uint8_t> picture = live_.TakeBytes();
  // A picture finished after its score has gone still makes a state of its own, with the latest
  // captured score in front.
  if (!statusSend && picture.empty()) return {};
  statusSend = false;
  std::vector<std::uint8_t> state{static_cast<std::uint8_t>(score_), static_cast<std::uint8_t>(score_ >> 8),
                                  static_cast<std::uint8_t>(score_ >> 16),
                                  static_cast<std::uint8_t>(score_ >> 24)};
  // the service drops a sender whose message is over its cap (4 KiB by default): such a picture stays here
  if (4 + picture.size() <= maxStateBytes)
    state.insert(state.end(), picture.begin(), picture.end());
  else if (!toldTooLarge_) {
    toldTooLarge_ = true;
    platform::Log("velora: a live picture of " + std::to_string(picture.size()) +
                  " bytes is too large to send");
  }
  return state;
}

void SendViewEnemyNew::ReadState(std::span<const std::uint8_t> state) {
  if (!Modules::startViewOnline || state.size() < 4) return;
  // The mask clears the top bit, so the score is never negative: bytes 2C 01 00 00 give 300.
  scoreEnemy = static_cast<int>(
      (state[0] | state[1] << 8 | state[2] << 16 | static_cast<std::uint32_t>(state[3]) << 24) & 0x7FFFFFFFu);
  if (platform::Text* text = textScoreEnemy.get()) text->text = std::to_string(scoreEnemy);
  // Four bytes are a score alone; the picture shown before stays.
  if (state.size() == 4) return;
  byteImage.assign(state.begin() + 4, state.end());
  if (platform::Image* image = myImage.get(); image && live_.Show(byteImage, *image))
    if (platform::GameObject* loading = imageLoading.get()) loading->SetActive(false);
}

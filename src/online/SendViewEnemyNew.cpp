#include "online/SendViewEnemyNew.hpp"

#include <cmath>

#include "core/Modules.hpp"
#include "online/NetworkMagnager.hpp"

void SendViewEnemyNew::CallStart() {
  statusSend = false;
  CancelInvoke("Capture");
  if (isWriting) InvokeRepeating("Capture", 0.1f, 0.1f, [this] { Capture(); });
}

void SendViewEnemyNew::Capture() {
  if (!Modules::startViewOnline) return;
  const NetworkMagnager* manager = NetworkMagnager::Instance();
  if (!manager || manager->RoundTripMs() > static_cast<std::uint32_t>(maxPing)) return;
  score_ = static_cast<std::uint32_t>(std::lround(std::max(0.0f, Modules::scorePlayer)));
  // the picture of the run (widthImage x heighImage, JPEG) goes into byteImage here once the
  // live picture's encoder is in the game; until then the state carries the score alone
  statusSend = true;
}

std::vector<std::uint8_t> SendViewEnemyNew::WriteState() {
  if (!statusSend || !Modules::startViewOnline) return {};
  statusSend = false;
  std::vector<std::uint8_t> state{static_cast<std::uint8_t>(score_), static_cast<std::uint8_t>(score_ >> 8),
                                  static_cast<std::uint8_t>(score_ >> 16), static_cast<std::uint8_t>(score_ >> 24)};
  state.insert(state.end(), byteImage.begin(), byteImage.end());
  return state;
}

void SendViewEnemyNew::ReadState(std::span<const std::uint8_t> state) {
  if (!Modules::startViewOnline || state.size() < 4) return;
  scoreEnemy = static_cast<int>((state[0] | state[1] << 8 | state[2] << 16 | static_cast<std::uint32_t>(state[3]) << 24) &
                                0x7FFFFFFFu);
  if (platform::Text* text = textScoreEnemy.get()) text->text = std::to_string(scoreEnemy);
  // the picture after the score is shown in myImage once the live picture's decoder is in the game
  byteImage.assign(state.begin() + 4, state.end());
}

#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "online/LivePicture.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

// The live view of a race on one of the room's networked objects ("PreSyncServer" of the master,
// "PreSyncClient" of the other player): the sender captures its run every 0.1 s while the
// round trip allows it and streams the newest state; the receiver shows what comes. A state is
// the sender's score (u32, little-endian) followed by its picture (JPEG, may be empty).
class SendViewEnemyNew : public platform::Component {
 public:
  int widthImage = 60, heighImage = 80;          // the picture's size in pixels
  bool isWriting = true;                         // this instance sends (true) or receives (false)
  int maxPing = 500;                             // highest round trip in ms at which pictures are captured
  std::size_t maxStateBytes = 3584;              // a state larger than this goes without its picture
  std::uint32_t objectId = 0;                    // the service's id of the networked object
  bool statusSend = false;                       // a new state waits to be sent
  std::vector<std::uint8_t> byteImage;           // the last picture received
  platform::Ref<platform::Image> myImage;        // where received pictures are shown
  platform::Ref<platform::Text> textScoreEnemy;  // where the opponent's score is shown
  platform::Ref<platform::GameObject> imageLoading;  // hidden once the first picture shows
  int scoreEnemy = -1;                               // the last score received

  // Starts sending (the first capture 0.1 s from now) or receiving.
  void CallStart();
  // Sender: the state to stream now, or nothing when no new one waits.
  std::vector<std::uint8_t> WriteState();
  // Receiver: one state from the stream; a short one is dropped.
  void ReadState(std::span<const std::uint8_t> state);

 private:
  void Capture();
  LivePicture live_;
  std::uint32_t score_ = 0;
  bool toldTooLarge_ = false;
};

#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Sprite.hpp"
#include "platform/ViewCopy.hpp"
#include "platform/ui/Image.hpp"

// The live picture of an online race: this device's own view as a small JPEG for the opponent,
// and the opponent's pictures shown in an image of the race panel. It holds no network: the
// live-view object calls it and carries the bytes.
//
//   Sending (one LivePicture per sending object):
//     every LivePicture::kPeriod s, while the race runs and the round trip allows:  live.Capture();
//     every stream tick:  if (auto bytes = live.TakeBytes(); !bytes.empty()) Write(bytes);
//   Receiving:
//     live.Show(bytes, *imageShowLive);  // false, with one log line, when the bytes are refused
//
// A capture arrives a frame or two after Capture (the renderer reads it back without waiting for
// the GPU); TakeBytes hands over each capture once. Headless, where nothing is drawn, a capture
// is a plain picture of the fog colour, so a headless race still streams pictures of the right
// size and rate.
class LivePicture {
 public:
  static constexpr int kWidth = 60;       // widthImage
  static constexpr int kHeight = 80;      // heighImage
  static constexpr float kPeriod = 0.1f;  // seconds between captures

  LivePicture();

  // Sender: asks for a copy of the view of the next frame drawn.
  void Capture();
  // Sender: the JPEG (a few kilobytes) of the capture that arrived since the last call, else empty.
  std::vector<std::uint8_t> TakeBytes();

  // Receiver: decodes the opponent's bytes (Jpeg::Decode: at most 64 KiB and 512 x 512, damaged
  // data refused) and shows at most the lower-left kWidth x kHeight of it in `image`, untinted, in
  // one picture reused from one call to the next; when refused, `image` keeps its last picture.
  bool Show(std::span<const std::uint8_t> bytes, platform::Image& image);
  // The picture Show last showed, or null.
  const std::shared_ptr<platform::Sprite>& shown() const { return shown_; }

 private:
  platform::ViewCopy copy_;
  bool asked_ = false;  // a capture was asked for and has not been handed over
  std::shared_ptr<platform::Sprite> shown_;
};

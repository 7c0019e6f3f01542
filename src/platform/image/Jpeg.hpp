#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Sprite.hpp"

namespace platform {

// JPEG pictures of RGBA pixels (top row first), through libturbojpeg.
//
//   const std::string bytes = Jpeg::Encode(pixels, 60, 80, Jpeg::kLiveQuality);
//   if (std::optional<Sprite> picture = Jpeg::Decode(bytes, "live picture")) Show(*picture);
//
// Decode takes bytes from outside (another player's avatar or live picture): it reads the header
// first and refuses, with one log line that starts with `what` and names the fault, bytes that
// are empty or over kMaxBytes, that are no JPEG, a picture wider or taller than kMaxSide, and
// damaged or cut-off data. Both are safe on any thread.
struct Jpeg {
  static constexpr std::size_t kMaxBytes = 64u << 10;
  static constexpr int kMaxSide = 512;
  static constexpr int kLiveQuality = 70;  // small pictures sent ten times a second

  // The JPEG of width x height RGBA pixels (alpha ignored) at quality 1 to 100; empty when
  // `rgba` does not hold width * height pixels, the size is not 1 to kMaxSide a side, or the
  // library fails.
  static std::string Encode(std::span<const std::uint8_t> rgba, int width, int height, int quality);
  // The picture of `bytes` as RGBA with alpha 255; none when refused (see above).
  static std::optional<Sprite> Decode(std::string_view bytes, std::string_view what);
};

}  // namespace platform

#include <cstdlib>

#include "platform/image/Jpeg.hpp"

// Peer bytes: a picture comes out only within the caps, whole, and encodes again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using platform::Jpeg;
  const auto picture = Jpeg::Decode({reinterpret_cast<const char*>(data), size}, "fuzz input");
  if (!picture) return 0;
  if (size > Jpeg::kMaxBytes || picture->width < 1 || picture->height < 1 ||
      picture->width > Jpeg::kMaxSide || picture->height > Jpeg::kMaxSide ||
      picture->pixels.size() != static_cast<std::size_t>(picture->width) * picture->height * 4)
    std::abort();
  if (Jpeg::Encode(picture->pixels, picture->width, picture->height, 50).empty()) std::abort();
  return 0;
}

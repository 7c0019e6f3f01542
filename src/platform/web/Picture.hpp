#pragma once
#include <memory>
#include <string_view>

#include "platform/Sprite.hpp"

namespace platform {

// Pictures larger than this many pixels are refused rather than decoded.
inline constexpr long long kMaxPicturePixels = 4096LL * 4096LL;

// Decodes PNG or JPEG bytes into an RGBA sprite, top row first; null when the bytes are not such a
// picture, are damaged, or exceed kMaxPicturePixels or `maxSide` pixels a side (0: no side limit).
// The size is read from the header before anything is decoded.
std::shared_ptr<Sprite> DecodePicture(std::string_view bytes, int maxSide = 0);

}  // namespace platform

#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Sprite.hpp"
#include "platform/image/Jpeg.hpp"
#include "platform/web/WebRequest.hpp"

namespace platform {

// Avatar pictures of other players: small, from addresses the score server passed on, or as JPEG
// bytes from the opponent of a race. Every path has the same caps.
struct Avatar {
  static constexpr std::size_t kMaxBytes = Jpeg::kMaxBytes;
  static constexpr int kMaxSide = Jpeg::kMaxSide;

  // The download of an avatar: none for "Null" or an address that is not https on a public host
  // (IsPublicHttpsAddress: the address came from another player); otherwise Download(url).
  static std::optional<WebRequest> Request(const std::string& url);
  // A picture GET of at most kMaxBytes that gives up after 5 s and follows no redirect (which
  // could lead anywhere), whatever the address; a picture wider or taller than kMaxSide is not
  // decoded (its header is read first).
  static WebRequest Download(const std::string& url);
  // The finished download's picture; null when it failed, or (with a log line) when the answer
  // was too large or no PNG or JPEG picture within kMaxSide.
  static std::shared_ptr<Sprite> Picture(const WebRequest& request);

  // This player's avatar as the JPEG bytes sent to the opponent; empty when it cannot be encoded
  // (larger than kMaxSide).
  static std::string Encode(const Sprite& picture);
  // The opponent's avatar from its bytes (Jpeg::Decode: capped, safe, a log line when refused).
  static std::shared_ptr<Sprite> Decode(std::string_view bytes);
};

}  // namespace platform

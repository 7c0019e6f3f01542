#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/Sprite.hpp"
#include "platform/web/WebRequest.hpp"

namespace platform {

// Avatar pictures of other players: small, from addresses the score server passed on.
struct Avatar {
  static constexpr std::size_t kMaxBytes = 512u << 10;
  static constexpr int kMaxSide = 1024;

  // The download of an avatar: none for "Null" or an address that is not https on a public host
  // (IsPublicHttpsAddress: the address came from another player); otherwise Download(url).
  static std::optional<WebRequest> Request(const std::string& url);
  // A picture GET of at most kMaxBytes that gives up after 5 s and follows no redirect (which
  // could lead anywhere), whatever the address.
  static WebRequest Download(const std::string& url);
  // The finished download's picture; null when it failed or is wider or taller than kMaxSide.
  static std::shared_ptr<Sprite> Picture(const WebRequest& request);
};

}  // namespace platform

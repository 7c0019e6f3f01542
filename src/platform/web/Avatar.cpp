#include "platform/web/Avatar.hpp"

#include "platform/web/PublicAddress.hpp"

namespace platform {

std::optional<WebRequest> Avatar::Request(const std::string& url) {
  if (!IsPublicHttpsAddress(url)) return std::nullopt;
  return Download(url);
}

WebRequest Avatar::Download(const std::string& url) {
  WebOptions options;
  options.connectTimeout = std::chrono::milliseconds(3000);
  options.totalTimeout = std::chrono::milliseconds(5000);
  options.maxAnswerBytes = kMaxBytes;
  options.followRedirects = false;
  return WebRequest::GetPicture(url, options);
}

std::shared_ptr<Sprite> Avatar::Picture(const WebRequest& request) {
  if (!request.isDone() || !request.error().empty()) return nullptr;
  std::shared_ptr<Sprite> picture = request.texture();
  if (!picture || picture->width > kMaxSide || picture->height > kMaxSide) return nullptr;
  return picture;
}

}  // namespace platform

/*
 * Downloads avatar pictures under tight limits and converts them to and from JPEG. Request checks
 * the address before handing it to Download; once the request is done, Picture turns it into a
 * sprite or null. Encode and Decode serve the other route, where the bytes come straight from the
 * opponent.
 */
#include "platform/web/Avatar.hpp"

#include "platform/Log.hpp"
#include "platform/web/PublicAddress.hpp"

namespace platform {

namespace {
constexpr int kAvatarQuality = 85;
}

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
  options.maxPictureSide = kMaxSide;
  return WebRequest::GetPicture(url, options);
}

std::shared_ptr<Sprite> Avatar::Picture(const WebRequest& request) {
  if (!request.isDone()) return nullptr;
  // Must match the text WebRequest's worker sets for an answer over the cap; if the two differ,
  // the refusal is no longer logged.
  if (request.error() == "answer too large") {
    Log("velora: avatar refused: more than " + std::to_string(kMaxBytes) + " bytes");
    return nullptr;
  }
  if (!request.error().empty()) return nullptr;
  std::shared_ptr<Sprite> picture = request.texture();
  // With redirects off, a 302 ends with an empty error, because errors for statuses start at 400,
  // so it is caught here by its status.
  if (!picture && request.statusCode() >= 300) {
    Log("velora: avatar refused: HTTP " + std::to_string(request.statusCode()) + ", which is not followed");
    return nullptr;
  }
  if (!picture) {
    Log("velora: avatar refused: " + std::to_string(request.text().size()) +
        " bytes that are no PNG or JPEG picture of at most " + std::to_string(kMaxSide) + " pixels a side");
    return nullptr;
  }
  return picture;
}

std::string Avatar::Encode(const Sprite& picture) {
  return Jpeg::Encode(picture.pixels, picture.width, picture.height, kAvatarQuality);
}

std::shared_ptr<Sprite> Avatar::Decode(std::string_view bytes) {
  std::optional<Sprite> picture = Jpeg::Decode(bytes, "opponent's avatar");
  if (!picture) return nullptr;
  return std::make_shared<Sprite>(std::move(*picture));
}

}  // namespace platform

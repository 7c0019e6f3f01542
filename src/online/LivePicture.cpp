/*
 * Turns copies of the view into JPEG bytes and received bytes into a sprite. Capture only places a
 * request; TakeBytes is polled until the copy arrives, and asked_ links the two. Show works apart
 * from them and keeps its sprite in shown_.
 */
#include "online/LivePicture.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/RenderSettings.hpp"
#include "platform/image/Jpeg.hpp"

namespace {

// A picture of kWidth x kHeight in one colour.
std::vector<std::uint8_t> Plain(const platform::Color& color) {
  const auto channel = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  const std::uint8_t rgba[4] = {channel(color.r), channel(color.g), channel(color.b), 255};
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(LivePicture::kWidth) * LivePicture::kHeight * 4);
  // Four bytes make a pixel, so i % 4 picks red, green, blue or alpha.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = rgba[i % 4];
  return pixels;
}

}  // namespace

LivePicture::LivePicture() : copy_(kWidth, kHeight) {}

void LivePicture::Capture() {
  copy_.Request();
  asked_ = true;
}

std::vector<std::uint8_t> LivePicture::TakeBytes() {
  std::vector<std::uint8_t> pixels = copy_.Take();
  // asked_ limits the plain picture to one for each request, however often TakeBytes is polled.
  if (pixels.empty() && asked_ && !platform::ViewCopy::served())
    pixels = Plain(platform::RenderSettings::fogColor);
  // asked_ stays set here, so a later poll can still deliver the capture.
  if (pixels.empty()) return {};
  asked_ = false;
  const std::string jpeg = platform::Jpeg::Encode(pixels, kWidth, kHeight, platform::Jpeg::kLiveQuality);
  return {jpeg.begin(), jpeg.end()};
}

bool LivePicture::Show(std::span<const std::uint8_t> bytes, platform::Image& image) {
  std::optional<platform::Sprite> picture = platform::Jpeg::Decode(
      {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, "opponent's live picture");
  if (!picture) return false;
  std::shared_ptr<platform::Sprite> fitted = platform::CropLowerLeft(*picture, kWidth, kHeight);
  // A picture of the same size only swaps the pixels and marks them as changed; another size takes
  // a new sprite.
  if (shown_ && shown_->width == fitted->width && shown_->height == fitted->height) {
    shown_->pixels = std::move(fitted->pixels);
    shown_->MarkChanged();
  } else {
    shown_ = std::move(fitted);
  }
  image.sprite = shown_;
  image.color = {1, 1, 1, 1};
  return true;
}

#include <gtest/gtest.h>

#include "online/LivePicture.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/image/Jpeg.hpp"
#include "support/EngineFixture.hpp"

using platform::Jpeg;

namespace {

// A picture of w x h whose top half is red and bottom half blue.
std::vector<std::uint8_t> TwoBands(int w, int h) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = y < h / 2 ? 255 : 0, p[1] = 0, p[2] = y < h / 2 ? 0 : 255;
    }
  const std::string jpeg = Jpeg::Encode(rgba, w, h, 90);
  return {jpeg.begin(), jpeg.end()};
}

std::string_view Text(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

class LivePictureTest : public EngineTest {};

TEST_F(LivePictureTest, HeadlessEachCaptureSendsOnePlainPictureOfTheFogColour) {
  platform::RenderSettings::fogColor = {0.2f, 0.6f, 0.4f, 1};
  LivePicture live;
  EXPECT_TRUE(live.TakeBytes().empty());  // nothing captured yet
  live.Capture();
  const std::vector<std::uint8_t> bytes = live.TakeBytes();
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(live.TakeBytes().empty());  // handed over once
  const auto picture = Jpeg::Decode(Text(bytes), "test");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, LivePicture::kWidth);
  EXPECT_EQ(picture->height, LivePicture::kHeight);
  EXPECT_NEAR(picture->pixels[0], 51, 4);
  EXPECT_NEAR(picture->pixels[1], 153, 4);
  EXPECT_NEAR(picture->pixels[2], 102, 4);
  platform::RenderSettings::Reset();
}

TEST_F(LivePictureTest, ReceivedPicturesShowInOneReusedPictureAndRefusedBytesKeepTheLast) {
  LivePicture live;
  platform::GameObject* holder = engine->CreateGameObject("ImageShowLive");
  auto* image = holder->AddComponent<platform::Image>();
  image->color = {0, 0, 0, 0.35f};  // the empty frame's look

  ASSERT_TRUE(live.Show(TwoBands(60, 80), *image));
  const std::shared_ptr<platform::Sprite> first = image->sprite;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, live.shown());
  EXPECT_EQ(image->color.r, 1.0f);
  EXPECT_EQ(image->color.a, 1.0f);
  EXPECT_EQ(first->width, 60);
  EXPECT_EQ(first->height, 80);
  EXPECT_GT(first->pixels[0], 200);  // red at the top

  const std::uint64_t version = first->version();
  ASSERT_TRUE(live.Show(TwoBands(60, 80), *image));
  EXPECT_EQ(image->sprite, first);  // the same picture, its pixels uploaded again
  EXPECT_GT(first->version(), version);

  // damaged or oversized bytes: nothing changes
  const std::vector<std::uint8_t> whole = TwoBands(60, 80);
  EXPECT_FALSE(live.Show(std::span(whole).first(200), *image));
  EXPECT_FALSE(live.Show(std::vector<std::uint8_t>(Jpeg::kMaxBytes + 1, 0xFF), *image));
  EXPECT_EQ(image->sprite, first);
  EXPECT_EQ(first->version(), version + 1);

  // a larger picture shows its lower-left 60 x 80: here all of it from the blue half
  ASSERT_TRUE(live.Show(TwoBands(100, 200), *image));
  ASSERT_EQ(image->sprite->width, 60);
  ASSERT_EQ(image->sprite->height, 80);
  EXPECT_LT(image->sprite->pixels[0], 60);
  EXPECT_GT(image->sprite->pixels[2], 200);
  // a smaller one shows whole
  ASSERT_TRUE(live.Show(TwoBands(30, 40), *image));
  EXPECT_EQ(image->sprite->width, 30);
  EXPECT_EQ(image->sprite->height, 40);
}

}  // namespace

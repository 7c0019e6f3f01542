#include <cstdlib>

#include "platform/ViewCopy.hpp"
#include "platform/render/DemoScene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "render/RenderFixture.hpp"

using namespace platform;

namespace {

// The mean difference, 0 to 1 a channel, between a copy of w x h and the middle of the frame at
// that shape, averaged over the frame's pixels under each of the copy's.
float DifferenceFromFrame(const std::vector<std::uint8_t>& copy, int w, int h, const Picture& frame) {
  const int cropH = frame.width * h / w, top = (frame.height - cropH) / 2;
  double sum = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color mean{0, 0, 0, 1};
      int n = 0;
      for (int fy = top + y * cropH / h; fy < top + (y + 1) * cropH / h; ++fy)
        for (int fx = x * frame.width / w; fx < (x + 1) * frame.width / w; ++fx, ++n) {
          const Color c = frame.At(fx, fy);
          mean.r += c.r, mean.g += c.g, mean.b += c.b;
        }
      const std::uint8_t* p = &copy[(static_cast<std::size_t>(y) * w + x) * 4];
      sum += std::abs(p[0] / 255.0f - mean.r / n) + std::abs(p[1] / 255.0f - mean.g / n) +
             std::abs(p[2] / 255.0f - mean.b / n);
    }
  return static_cast<float>(sum / (3.0 * w * h));
}

}  // namespace

TEST_F(RenderTest, AViewCopyIsTheMiddleOfTheViewScaledDownAndComesOnceWithoutTheInterface) {
  render::BuildDemoScene(*engine, {.bendX = 0.4f});
  ViewCopy copy(60, 80);
  EXPECT_TRUE(ViewCopy::served());
  Frames(2);
  EXPECT_TRUE(copy.Take().empty());  // nothing asked for, nothing read

  copy.Request();
  const Picture frame = Frame();  // the frame the copy is made of
  std::vector<std::uint8_t> pixels;
  int late = 0;
  for (; pixels.empty() && late < 5; ++late) {
    pixels = copy.Take();
    if (pixels.empty()) Frames(1);
  }
  ASSERT_EQ(pixels.size(), 60u * 80u * 4u) << "no copy within 5 frames";
  EXPECT_LT(DifferenceFromFrame(pixels, 60, 80, frame), 0.06f);
  EXPECT_EQ(pixels[3], 255);
  Frames(3);
  EXPECT_TRUE(copy.Take().empty());  // one copy for one request

  // an interface drawn over the whole screen is not in the copy
  GameObject* canvas = engine->CreateGameObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* cover = engine->CreateGameObject("Cover", canvas);
  auto* rect = cover->AddComponent<RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  cover->AddComponent<Image>()->color = {1, 0, 1, 1};
  copy.Request();
  Frames(4);
  const std::vector<std::uint8_t> covered = copy.Take();
  ASSERT_EQ(covered.size(), pixels.size());
  EXPECT_LT(DifferenceFromFrame(covered, 60, 80, frame), 0.06f);
}

/*
 * Runs pictures through Jpeg::Encode and Jpeg::Decode and checks what survives, what is refused
 * and what is logged. Inputs come from one generated pattern; the bad ones are made by damaging an
 * encoded picture, so each differs from an accepted file in a known way. Refusal shows as an empty
 * string from Encode and as an empty optional from Decode.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/image/Jpeg.hpp"

using platform::Jpeg;

namespace {

// A picture with a gradient and edges, so the encoder has detail to keep.
std::vector<std::uint8_t> Pattern(int w, int h) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 255 / w);
      p[1] = static_cast<std::uint8_t>(y * 255 / h);
      // Squares of 8 pixels, alternating: at x = 8, y = 0 the sum is 1 and blue is 220, at x = 8,
      // y = 8 it is 2 and blue is 40.
      p[2] = (x / 8 + y / 8) % 2 ? 220 : 40;
      p[3] = 7;  // alpha is not kept
    }
  return rgba;
}

std::string Encoded(int w, int h, int quality = 80) { return Jpeg::Encode(Pattern(w, h), w, h, quality); }

// The bytes with the frame header's size (the first SOF0 marker) replaced.
std::string WithSize(std::string bytes, int w, int h) {
  // After the two marker bytes come two of segment length and one of sample precision, so height
  // starts at offset 5 and width at 7, high byte first: 60000 is stored as EA 60. The compressed
  // data is left as it was, so only the claimed size changes.
  const std::size_t sof = bytes.find("\xFF\xC0");
  EXPECT_NE(sof, std::string::npos);
  bytes[sof + 5] = static_cast<char>(h >> 8), bytes[sof + 6] = static_cast<char>(h & 0xFF);
  bytes[sof + 7] = static_cast<char>(w >> 8), bytes[sof + 8] = static_cast<char>(w & 0xFF);
  return bytes;
}

TEST(Jpeg, RoundTripKeepsSizeAndLooksAlike) {
  const int w = 60, h = 80;
  const std::vector<std::uint8_t> original = Pattern(w, h);
  const std::string bytes = Jpeg::Encode(original, w, h, Jpeg::kLiveQuality);
  ASSERT_FALSE(bytes.empty());
  EXPECT_LT(bytes.size(), 8u << 10);  // a live picture stays a few kilobytes
  const std::optional<platform::Sprite> picture = Jpeg::Decode(bytes, "test picture");
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width, w);
  ASSERT_EQ(picture->height, h);
  ASSERT_EQ(picture->pixels.size(), original.size());
  long long difference = 0;
  for (std::size_t i = 0; i < original.size(); ++i) {
    // The pattern's alpha is 7, so reading 255 shows that Decode fills in an opaque value. Alpha
    // is left out of the mean error, which covers 60 * 80 * 3 = 14400 values.
    if (i % 4 == 3) {
      ASSERT_EQ(picture->pixels[i], 255) << "alpha of pixel " << i / 4;
      continue;
    }
    difference += std::abs(picture->pixels[i] - original[i]);
  }
  EXPECT_LT(difference / static_cast<double>(w * h * 3), 12.0);  // mean error a channel
  // top row first: the first row is the pattern's dark-green one, the last its bright-green one
  EXPECT_LT(picture->pixels[1], 40);
  // Green grows with y, from 0 in the first row to 79 * 255 / 80 = 251 in the last, so a picture
  // decoded upside down would fail here.
  EXPECT_GT(picture->pixels[(static_cast<std::size_t>(h - 1) * w) * 4 + 1], 200);
}

TEST(Jpeg, EncodeRefusesPixelsThatDoNotMatchTheSize) {
  const std::vector<std::uint8_t> pixels = Pattern(60, 80);
  EXPECT_TRUE(Jpeg::Encode(pixels, 60, 79, 80).empty());
  EXPECT_TRUE(Jpeg::Encode(pixels, 0, 80, 80).empty());
  EXPECT_TRUE(Jpeg::Encode(pixels, 60, 80, 0).empty());
  EXPECT_TRUE(Jpeg::Encode(pixels, 60, 80, 101).empty());
  // The buffer does match 513 x 2, which leaves the side limit as the reason to refuse. The cases
  // before it break the byte count, the width and both ends of the quality range in turn.
  EXPECT_TRUE(Jpeg::Encode(Pattern(513, 2), 513, 2, 80).empty());
}

TEST(Jpeg, DecodeTakesOnlySmallWholeJpegs) {
  const std::string small = Encoded(60, 80);
  std::string flipped = small;
  // the huffman tables' segment (DHT) filled with nonsense
  const std::size_t dht = flipped.find("\xFF\xC4");
  ASSERT_NE(dht, std::string::npos);
  // Starts past the marker and the two length bytes, so the segment can still be stepped over
  // while its code counts are nonsense.
  for (std::size_t i = dht + 4; i < dht + 24; ++i) flipped[i] = '\xFF';
  // Exactly at the cap; the case that adds one more byte must fail.
  const std::string padded = small + std::string(Jpeg::kMaxBytes - small.size(), '\0');
  struct Case {
    const char* what;
    std::string bytes;
    bool accepted;
  };
  // The largest picture is encoded at quality 10 to keep it within the byte cap, so it tests the
  // sides alone. The PNG text contains zero bytes and needs its length of 16 given, or it would
  // end at the first of them. The end marker is the last two bytes, which one case cuts off. At
  // four bytes a pixel, 60000 x 60000 would need 14.4 billion bytes.
  const std::vector<Case> cases = {
      {"a small picture", small, true},
      {"the largest sides", Encoded(Jpeg::kMaxSide, Jpeg::kMaxSide, 10), true},
      {"the largest size in bytes (data after the end is ignored)", padded, true},
      {"no bytes", "", false},
      {"one byte over the size cap", padded + '\0', false},
      {"too wide", WithSize(small, Jpeg::kMaxSide + 1, 80), false},
      {"too tall", WithSize(small, 60, Jpeg::kMaxSide + 1), false},
      {"a header claiming 60000 x 60000 pixels", WithSize(small, 60000, 60000), false},
      {"a header claiming no pixels", WithSize(small, 0, 80), false},
      {"a PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
      {"text", "<html>not found</html>", false},
      {"only the start marker", "\xFF\xD8", false},
      {"cut in half", small.substr(0, small.size() / 2), false},
      {"cut before its end marker", small.substr(0, small.size() - 2), false},
      {"damaged huffman tables", flipped, false},
  };
  for (const Case& c : cases) {
    const std::optional<platform::Sprite> picture = Jpeg::Decode(c.bytes, "test picture");
    EXPECT_EQ(picture.has_value(), c.accepted) << c.what;
    if (picture) {
      EXPECT_EQ(picture->pixels.size(), static_cast<std::size_t>(picture->width) * picture->height * 4);
    }
  }
}

TEST(Jpeg, EachRefusalIsOneLogLineNamingTheFault) {
  // Capture has to begin before the first Decode, or its line would be missing from the count.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Jpeg::Decode(std::string(Jpeg::kMaxBytes + 1, 'x'), "live picture"));
  EXPECT_FALSE(Jpeg::Decode(WithSize(Encoded(60, 80), Jpeg::kMaxSide + 1, 8), "avatar"));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  // The limits are written out here as numbers, so a change to kMaxBytes or kMaxSide must be
  // repeated in these texts. The label passed to Decode opens the message.
  EXPECT_NE(log.find("live picture refused: 65537 bytes, more than 65536"), std::string::npos) << log;
  EXPECT_NE(log.find("avatar refused: 513x8 pixels, more than 512 a side"), std::string::npos) << log;
}

}  // namespace

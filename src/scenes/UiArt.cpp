/*
 * Draws the game's icons from formulas instead of image files. An icon function describes its
 * picture as a signed distance over a 128 by 128 square with y growing downward, and Draw samples
 * that at pixel centres to make the RGBA sprite. Parts are combined by arithmetic on distances:
 * min joins them, max keeps what they share, and max with a negated part cuts that part out. The
 * drawn sprites are white with a dark rim, so Tinted can colour them afterwards. Nothing is
 * cached, so a call builds a new sprite.
 */
#include "scenes/UiArt.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// The shapes below use literal coordinates for a square of 128, with 64 as its middle. Changing
// this alone would crop the icons or push them off centre; for a finer picture pass `pixels` to
// Draw.
constexpr int size = 128;

// Signed distance to the shape in a size x size square (negative inside).
using Shape = std::function<float(float x, float y)>;

// Rounded box around (cx, cy). hw and hh are half extents that already include the corner radius,
// so a larger radius rounds the corners without growing the box.
float Box(float x, float y, float cx, float cy, float hw, float hh, float radius) {
  const float qx = std::abs(x - cx) - hw + radius, qy = std::abs(y - cy) - hh + radius;
  // The first term measures outside a corner or side, the second is the negative depth inside.
  // With hw 14 and radius 6, a point 14 to the side of the centre gives qx = 6, and 6 + 0 - 6 = 0,
  // right on the edge.
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// A thick segment from (ax, ay) to (bx, by).
float Bar(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  // t is the nearest point along the segment; clamping it to the ends gives the bar round caps.
  // The two ends must differ, since the squared length is the divisor.
  const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t) - halfWidth;
}

// White inside, a dark rim of `rim` outside, transparent beyond; antialiased,
// `pixels` wide and high (a picture shown large needs more than `size`).
std::shared_ptr<platform::Sprite> Draw(const Shape& shape, float rim = 5, int pixels = size) {
  const float unit = static_cast<float>(size) / static_cast<float>(pixels);  // of the square per pixel
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixels) * pixels * 4);
  for (int y = 0; y < pixels; ++y)
    for (int x = 0; x < pixels; ++x) {
      // The shape answers in units of the square; dividing by unit turns that into output pixels,
      // so the soft edge stays one pixel wide at any resolution.
      const float d =
          shape((static_cast<float>(x) + 0.5f) * unit, (static_cast<float>(y) + 0.5f) * unit) / unit;
      // Coverage falls from 1 to 0 as d goes from -0.5 to 0.5, which makes a pixel centred on the
      // edge half covered.
      const float body = std::clamp(0.5f - d, 0.0f, 1.0f);
      // The same ramp moved outward by the rim, which is given in square units: a rim of 2 at 512
      // pixels is 2 / 0.25 = 8 pixels.
      const float outline = std::clamp(0.5f - (d - rim / unit), 0.0f, 1.0f);
      const float shade = body + (1 - body) * 0.15f;  // the rim is nearly black
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * pixels + x) * 4];
      // Any body coverage gives full white, so the edge does not turn grey; elsewhere the level is
      // 255 * 0.15, rounded to 38.
      const auto level = static_cast<std::uint8_t>(std::lround(255 * (body > 0 ? 1.0f : shade)));
      p[0] = p[1] = p[2] = level;
      // The rim alone reaches 80 percent opacity, an alpha of 204. Taking the larger value keeps
      // the body's edge from showing a see-through line against its rim.
      p[3] = static_cast<std::uint8_t>(std::lround(255 * std::max(body, outline * 0.8f)));
    }
  return std::make_shared<platform::Sprite>(pixels, pixels, std::move(rgba));
}

}  // namespace

namespace UiArt {

std::shared_ptr<platform::Sprite> Arrow() {
  return Draw([](float x, float y) {
    const float head = std::min({Bar(x, y, 18, 64, 62, 22, 9), Bar(x, y, 18, 64, 62, 106, 9)});
    return std::min(head, Bar(x, y, 22, 64, 112, 64, 9));
  });
}

std::shared_ptr<platform::Sprite> HeadStart() {
  return Draw([](float x, float y) {
    const float badge = Circle(x, y, 64, 64, 56);
    const float chevrons = std::min({Bar(x, y, 38, 38, 62, 64, 8), Bar(x, y, 38, 90, 62, 64, 8),
                                     Bar(x, y, 66, 38, 90, 64, 8), Bar(x, y, 66, 90, 90, 64, 8)});
    // Cut edges get a rim too. The bars reach 8 from their middle line and the rim covers 5, so a
    // clear strip remains along the middle of the chevrons.
    return std::max(badge, -chevrons + 0.0f);  // the chevrons are cut out of the badge
  });
}

std::shared_ptr<platform::Sprite> Board() {
  return Draw([](float x, float y) {
    // rotate by 30 degrees about the centre
    const float c = 0.866f, s = 0.5f, dx = x - 64, dy = y - 64;
    // The sample point is turned into the box's own axes, which tilts the box the other way round:
    // its right end sits lower. A radius equal to the half height makes the ends semicircles.
    return Box(c * dx + s * dy + 64, -s * dx + c * dy + 64, 64, 64, 54, 16, 16);
  });
}

std::shared_ptr<platform::Sprite> Lock() {
  return Draw([](float x, float y) {
    // The absolute value turns a circle into a ring, here from radius 16 to 32.
    const float shackle = std::abs(Circle(x, y, 64, 52, 24)) - 8;
    // The cut at 60 lies below the body's top at 82 - 28 = 54, so the two overlap and no gap
    // shows.
    const float upper = std::max(shackle, y - 60);  // only the arch above the body
    const float body = Box(x, y, 64, 82, 38, 28, 8);
    const float keyhole = Circle(x, y, 64, 80, 7);
    return std::max(std::min(upper, body), -keyhole);
  });
}

std::shared_ptr<platform::Sprite> Sneaker() {
  return Draw([](float x, float y) {
    const float leg = Box(x, y, 48, 46, 18, 30, 8);
    const float foot = Box(x, y, 62, 86, 44, 16, 14);
    const float wing = Bar(x, y, 74, 40, 108, 28, 7);
    return std::min({leg, foot, wing});
  });
}

std::shared_ptr<platform::Sprite> Magnet() {
  return Draw([](float x, float y) {
    const float ring = std::abs(Circle(x, y, 64, 60, 34)) - 14;
    // The ring spans radius 20 to 48, so its left side covers x from 16 to 44, exactly the width
    // of the left arm. Move the ring and the arms together.
    const float arch = std::max(ring, y - 60);  // the bend above, the arms below
    const float arms = std::min(Box(x, y, 30, 84, 14, 26, 3), Box(x, y, 98, 84, 14, 26, 3));
    return std::min(arch, arms);
  });
}

std::shared_ptr<platform::Sprite> Jetpack() {
  return Draw([](float x, float y) {
    const float tanks = std::min(Box(x, y, 44, 54, 18, 36, 14), Box(x, y, 84, 54, 18, 36, 14));
    const float flames = std::min(Bar(x, y, 44, 94, 44, 116, 8), Bar(x, y, 84, 94, 84, 116, 8));
    return std::min(tanks, flames);
  });
}

std::shared_ptr<platform::Sprite> XPoint() {
  return Draw([](float x, float y) {
    // a five-pointed star
    const float dx = x - 64, dy = y - 66;
    const float a = std::atan2(dy, dx), r = std::hypot(dx, dy);
    // Folds the angle into one of five equal sectors, from -pi/5 to pi/5. The added 2.5 pi keeps
    // the fmod argument positive, as atan2 can return down to -pi.
    const float sector = std::fmod(a + 3.14159265f * 2.5f, 2 * 3.14159265f / 5) - 3.14159265f / 5;
    // The squared cosine gives radius 24 + 32 = 56 at the middle of a sector, a tip, and 24 at its
    // borders, a notch.
    const float edge = 24 + 32 * std::abs(std::cos(sector * 2.5f)) * std::abs(std::cos(sector * 2.5f));
    // This gap is measured along the radius, not straight to the edge, so the rim is thinner where
    // the outline slopes.
    return r - edge;
  });
}

// Multiplies the colour channels and leaves alpha alone, so the soft edges survive and the rim
// stays dark: a tint of 0.5 takes white to 127 and the rim's 38 to 19. Tint channels must lie in 0
// to 1 to fit a byte, and the sprite must not be null.
std::shared_ptr<platform::Sprite> Tinted(const std::shared_ptr<platform::Sprite>& sprite,
                                         platform::Color tint) {
  auto copy = std::make_shared<platform::Sprite>(sprite->width, sprite->height, sprite->pixels);
  for (std::size_t i = 0; i + 3 < copy->pixels.size(); i += 4)
    for (std::size_t c = 0; c < 3; ++c)
      copy->pixels[i + c] = static_cast<std::uint8_t>(copy->pixels[i + c] * (c == 0   ? tint.r
                                                                             : c == 1 ? tint.g
                                                                                      : tint.b));
  return copy;
}

std::shared_ptr<platform::Sprite> Chest() {
  return Draw([](float x, float y) {
    // a gap between lid and body, and the lock's hole across it
    const float body = Box(x, y, 64, 82, 46, 26, 8), lid = Box(x, y, 64, 40, 50, 13, 10);
    // The lid ends at y = 53 and the body starts at 56. That gap is narrower than the rim, so it
    // shows as a dark line and not as a clear one.
    return std::max(std::min(body, lid), -Box(x, y, 64, 58, 9, 12, 3));
  });
}

std::shared_ptr<platform::Sprite> Pause() {
  return Draw(
      [](float x, float y) { return std::min(Box(x, y, 44, 64, 14, 42, 6), Box(x, y, 84, 64, 14, 42, 6)); });
}

std::shared_ptr<platform::Sprite> Resume() {
  return Draw([](float x, float y) {
    // a triangle pointing right: (34, 24), (34, 104), (104, 64)
    const float nx = 0.496f, ny = 0.868f;  // the slanted edges' outward normals are (nx, -ny) and (nx, ny)
    const float upper = (x - 34) * nx - (y - 24) * ny, lower = (x - 104) * nx + (y - 64) * ny;
    // The triangle is where three half planes meet. The normals have unit length, which keeps the
    // rim equally wide on the three sides.
    return std::max({34 - x, upper, lower});
  });
}

std::shared_ptr<platform::Sprite> Home() {
  return Draw([](float x, float y) {
    const float roof = std::min(Bar(x, y, 18, 62, 64, 20, 9), Bar(x, y, 64, 20, 110, 62, 9));
    const float walls = Box(x, y, 64, 82, 32, 28, 4);
    const float door = Box(x, y, 64, 96, 10, 16, 3);
    // The door is cut from the walls before the roof is joined. It reaches y = 112, past the
    // walls' bottom at 110, so the opening has no sill.
    return std::min(roof, std::max(walls, -door));
  });
}

std::shared_ptr<platform::Sprite> Key() {
  return Draw([](float x, float y) {
    const float bow = std::max(Circle(x, y, 40, 64, 26), -Circle(x, y, 40, 64, 11));
    const float shaft = Box(x, y, 84, 64, 34, 8, 3);
    const float teeth = std::min(Box(x, y, 104, 80, 6, 12, 2), Box(x, y, 88, 78, 5, 9, 2));
    return std::min({bow, shaft, teeth});
  });
}

// Radius 54 plus 8 of half thickness plus a rim of 2 is 64, just touching the square's border;
// anything wider would be clipped.
std::shared_ptr<platform::Sprite> Ring() {
  // shown about 500 pixels wide on a phone
  return Draw([](float x, float y) { return std::abs(Circle(x, y, 64, 64, 54)) - 8; }, 2, 512);
}

std::shared_ptr<platform::Sprite> Coin() {
  return Draw([](float x, float y) {
    const float disc = Circle(x, y, 64, 64, 54);
    // The groove is only 4 deep from its middle line, less than the rim of 5, so it fills with
    // dark instead of showing what lies behind.
    const float rim = std::abs(Circle(x, y, 64, 64, 40)) - 4;  // the raised edge, cut out
    return std::max(disc, -rim);
  });
}

std::shared_ptr<platform::Sprite> Gear() {
  return Draw([](float x, float y) {
    const float dx = x - 64, dy = y - 64;
    const float a = std::atan2(dy, dx), r = std::hypot(dx, dy);
    // eight square teeth around a ring with a hole
    const float tooth = std::cos(a * 8) > 0.2f ? 54.0f : 42.0f;
    // The tooth wave repeats eight times per turn and has equal values at -pi and pi, so no seam
    // appears where atan2 jumps.
    return std::max(r - tooth, 18 - r);
  });
}

std::shared_ptr<platform::Sprite> Trophy() {
  return Draw([](float x, float y) {
    // picture rows grow downward: the bowl is the circle's lower half under a rim
    const float bowl = std::min(std::max(Circle(x, y, 64, 36, 36), 36 - y), Box(x, y, 64, 36, 40, 6, 3));
    const float handles =
        std::min(std::abs(Circle(x, y, 24, 50, 14)) - 5, std::abs(Circle(x, y, 104, 50, 14)) - 5);
    const float stem = Box(x, y, 64, 84, 8, 14, 2);
    const float base = Box(x, y, 64, 104, 30, 9, 4);
    return std::min({bowl, handles, stem, base});
  });
}

std::shared_ptr<platform::Sprite> Heart() {
  return Draw([](float x, float y) {
    // two lobes over a point; picture rows grow downward
    const float lobes = std::min(Circle(x, y, 44, 46, 26), Circle(x, y, 84, 46, 26));
    // The factor 0.57 is about 1 / hypot(1.45, 1) and makes the slanted sides true distances. The
    // tip is at (64, 108), and the cut at y = 50 hides the top edge between the lobes.
    const float point = std::max((1.45f * std::abs(x - 64) + y - 108) * 0.57f, 50 - y);
    return std::min(lobes, point);
  });
}

std::shared_ptr<platform::Sprite> Crown() {
  return Draw([](float x, float y) {
    const float band = Box(x, y, 64, 92, 46, 12, 4);
    float spikes = 1e9f;
    // The feet of the outer spikes lean 35 percent toward the centre: 22 goes to 36.7 and 106 to
    // 91.3, so they land on the band.
    for (float px : {22.0f, 64.0f, 106.0f})
      spikes = std::min(spikes, Bar(x, y, px, 28, px + (64 - px) * 0.35f, 86, 9));
    const float jewels =
        std::min({Circle(x, y, 22, 26, 9), Circle(x, y, 64, 22, 9), Circle(x, y, 106, 26, 9)});
    return std::min({band, spikes, jewels});
  });
}

std::shared_ptr<platform::Sprite> Share() {
  return Draw([](float x, float y) {
    const float dots =
        std::min({Circle(x, y, 36, 64, 16), Circle(x, y, 92, 32, 16), Circle(x, y, 92, 96, 16)});
    const float links = std::min(Bar(x, y, 36, 64, 92, 32, 6), Bar(x, y, 36, 64, 92, 96, 6));
    return std::min(dots, links);
  });
}

std::shared_ptr<platform::Sprite> Avatar() {
  return Draw([](float x, float y) {
    const float head = Circle(x, y, 64, 46, 24);
    // A large circle topping out at y = 78, cut flat at 116. The head ends at 70, and the rims
    // fill the gap of 8 at its narrowest.
    const float shoulders = std::max(Circle(x, y, 64, 124, 46), y - 116);  // picture rows grow downward
    return std::min(head, shoulders);
  });
}

std::shared_ptr<platform::Sprite> ScoreBooster() {
  return Draw([](float x, float y) {
    const float head = std::min(Bar(x, y, 64, 22, 28, 58, 9), Bar(x, y, 64, 22, 100, 58, 9));
    const float shaft = Bar(x, y, 64, 26, 64, 84, 9);
    const float base = Box(x, y, 64, 106, 40, 8, 4);
    return std::min({head, shaft, base});
  });
}

}  // namespace UiArt

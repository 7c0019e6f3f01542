#pragma once
#include <memory>
#include <string>

namespace platform {

// A typeface by family name, found among the system's fonts when drawn. Runs of
// text the face lacks (Arabic, Chinese, Japanese) fall back to the Noto faces.
class Font {
 public:
  explicit Font(std::string familyName = "Noto Sans", bool boldFace = false)
      : family(std::move(familyName)), bold(boldFace) {}
  std::string family;
  bool bold;

  static std::shared_ptr<Font> Create(std::string familyName, bool boldFace = false) {
    return std::make_shared<Font>(std::move(familyName), boldFace);
  }
};

}  // namespace platform

#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/Math.hpp"

namespace platform {

// How a surface is drawn: a tint over the vertex colours, lit or glowing, opaque
// or blended, plus named properties for effects that read them (the sky reads
// "_Rotation" and its colours, see RenderSettings).
class Material {
 public:
  Material() = default;
  explicit Material(std::string materialName, const Color& tint = Color{})
      : name(std::move(materialName)), color(tint) {}

  std::string name;
  Color color{1, 1, 1, 1};
  float emission = 0;        // 0: lit by the scene light; 1: shows its own colour (glow, lamps)
  bool transparent = false;  // alpha-blended, drawn after opaque surfaces, far to near
  bool doubleSided = false;
  bool fog = true;

  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  float GetFloat(const std::string& property, float fallback = 0) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
  }
  bool HasFloat(const std::string& property) const { return floats_.count(property) != 0; }
  void SetColor(const std::string& property, const Color& value) { colors_[property] = value; }
  Color GetColor(const std::string& property, const Color& fallback) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
  }
  bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
};

}  // namespace platform

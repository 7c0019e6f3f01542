#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/Component.hpp"
#include "platform/Light.hpp"
#include "platform/Material.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

class ChangeHeightFog;

// The sky, light and fog of a theme.
struct SkyLook {
  platform::Color top;
  platform::Color horizon;  // also the fog's colour
  platform::Color light;
  float lightIntensity = 1;
  platform::Color ambient;
  platform::Color backdrop{1, 1, 1, 1};  // tint of the distant city
};

// Blends the sky, the fog, the light and the distant city toward the look of
// the theme the runner is in, so each theme has its own sky. The fog keeps the
// sky's horizon colour throughout.
class ThemeSky : public platform::Component {
 public:
  std::map<std::string, SkyLook> looks;
  std::string startTheme;     // shown before any segment is placed
  float blendSeconds = 2.5f;  // time constant of the blend
  std::shared_ptr<platform::Material> sky;
  platform::Ref<platform::Light> sun;
  platform::Ref<ChangeHeightFog> fog;  // its backdrop colour is tinted too

  // The theme of the placed segment under the runner's depth (z = 0); "" when none.
  static std::string ThemeUnderRunner();
  // Shows `look` at once.
  void Apply(const SkyLook& look);
  const SkyLook& current() const { return current_; }

  void Start() override;
  void Update() override;

 private:
  SkyLook current_;
};

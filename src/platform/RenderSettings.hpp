#pragma once
#include <memory>

#include "platform/Material.hpp"
#include "platform/Math.hpp"

namespace platform {

// The curved-world bend, applied to every vertex in the vertex shader. With d
// the distance of a world point ahead of the camera along z:
//   x += bendX / 1000 * max(d - biasX, 0)^2      (sideways sway, + to the right)
//   y -= bendY / 1000 * max(d - biasY, 0)^2      (drop, + bends the far world down)
// so bendY 1 lowers a point 100 units ahead by 10 units; the bias is a flat
// stretch in front of the camera before the bend starts.
struct CurvedWorld {
  bool enabled = false;
  float bendX = 0;
  float bendY = 0;
  float biasX = 0;
  float biasY = 0;

  // World-space offset the bend gives a point seen from `camera`.
  Vector3 Offset(const Vector3& world, const Vector3& camera) const;
  Vector3 Apply(const Vector3& world, const Vector3& camera) const { return world + Offset(world, camera); }
};

// Scene-wide look: fog, ambient light, sky and the curved world.
//
// The sky material reads "_Rotation" (degrees about the vertical axis), the
// colours "_TopColor", "_HorizonColor" (the fog colour when unset, so the world
// melts into the sky) and "_BottomColor", and "_Clouds" (0 none .. 1 many).
//
// sceneMaxWidth: the widest the 3D view is drawn, in pixels, until frames show
// there is room for more. A wider screen gets the view drawn at its size
// divided by the smallest whole number that fits this width, scaled up by that
// number to fill it. The interface's flat shapes are drawn into it before, its
// texts and sprites over it at full size after; 0 draws everything at the
// screen's size. With a frame budget the view then follows the frame times,
// from the screen's own size to blocks a pixel larger than this start.
//
// Each setting with its program-start value, written once: (type, name, braced initialiser).
#define VELORA_RENDER_SETTINGS(SETTING)              \
  SETTING(bool, fog, true)                           \
  SETTING(Color, fogColor, 0.78f, 0.86f, 0.95f, 1)   \
  SETTING(float, fogStartDistance, 70)               \
  SETTING(float, fogEndDistance, 130)                \
  SETTING(Color, ambientLight, 0.5f, 0.52f, 0.6f, 1) \
  SETTING(std::shared_ptr<Material>, skybox)         \
  SETTING(CurvedWorld, curvedWorld)                  \
  SETTING(int, sceneMaxWidth, 540)

struct RenderSettings {
#define VELORA_RENDER_SETTING(type, name, ...) static inline type name{__VA_ARGS__};
  VELORA_RENDER_SETTINGS(VELORA_RENDER_SETTING)
#undef VELORA_RENDER_SETTING

  // Back to program-start values.
  static void Reset();
};

// What the renderer drew in its last frame.
struct RenderStats {
  int drawCalls = 0;
  long long triangles = 0;
  int meshRenderers = 0;  // drawn after culling
  int culled = 0;
  int particles = 0;
  int uiElements = 0;
  float cpuMilliseconds = 0;  // time spent issuing the frame, GPU wait excluded
  int sceneScale = 1;         // screen pixels a side per 3D view pixel
  // The bytes of the textures and framebuffers the renderer holds after the
  // frame, and of those the texts' share.
  long long textureBytes = 0, textBytes = 0;
};
inline RenderStats lastRenderStats;

}  // namespace platform

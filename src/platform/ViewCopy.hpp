#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// A small copy of the 3D view as the player sees it (without the interface over it), for a
// picture of the game sent to someone else. The renderer scales the middle of the view at this
// copy's shape down on the GPU and reads it back a frame or more later, so no frame waits for
// it. A headless engine draws nothing: requests then stay unanswered (served() is false).
//
//   ViewCopy copy(60, 80);
//   copy.Request();                                   // every 0.1 s
//   if (auto pixels = copy.Take(); !pixels.empty()) Send(Encode(pixels));  // each frame
class ViewCopy {
 public:
  ViewCopy(int width, int height);
  ~ViewCopy();
  ViewCopy(const ViewCopy&) = delete;
  ViewCopy& operator=(const ViewCopy&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Asks for a copy of the next frame drawn; a request while one is in flight waits for it.
  void Request() { requested_ = true; }
  // The copy that arrived since the last Take (RGBA, top row first, width * height pixels); empty
  // when none did.
  std::vector<std::uint8_t> Take();
  // Whether a renderer answers requests in this process.
  static bool served();

  // The renderer's side: every copy alive, in creation order, each with a number never reused.
  static const std::vector<ViewCopy*>& All();
  std::uint64_t id() const { return id_; }
  // Takes the pending request, if any (the renderer starts reading a copy).
  bool TakeRequest();
  void Deliver(std::vector<std::uint8_t> pixels);
  // A renderer starts or stops answering requests.
  static void Serve(bool serving);

 private:
  int width_, height_;
  std::uint64_t id_;
  bool requested_ = false;
  std::vector<std::uint8_t> delivered_;
};

}  // namespace platform

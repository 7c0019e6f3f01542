/*
 * Packs RGBA pixels into JPEG bytes and unpacks them again with libturbojpeg. Encode answers
 * failure with an empty string; Decode logs the reason and returns none. Decode checks the byte
 * count, then the size in the header, and only then makes room for the pixels. Each call creates
 * its own library handle, so calls share no state.
 */
#include "platform/image/Jpeg.hpp"

#include <turbojpeg.h>

#include <memory>

#include "platform/Log.hpp"

namespace platform {

namespace {

struct HandleDeleter {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleDeleter>;

struct BufferDeleter {
  void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

// Holds for both directions, so a picture that Encode accepts by size is not refused by Decode for
// its size.
bool SideFits(int side) { return side >= 1 && side <= Jpeg::kMaxSide; }

void Refuse(std::string_view what, const std::string& why) {
  Log("velora: " + std::string(what) + " refused: " + why);
}

}  // namespace

std::string Jpeg::Encode(std::span<const std::uint8_t> rgba, int width, int height, int quality) {
  if (!SideFits(width) || !SideFits(height) || quality < 1 || quality > 100) return {};
  // The size must match exactly; a longer buffer is refused too.
  if (rgba.size() != static_cast<std::size_t>(width) * height * 4) return {};
  const Handle handle(tjInitCompress());
  if (!handle) return {};
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const int failed = tjCompress2(handle.get(), rgba.data(), width, width * 4, height, TJPF_RGBA, &out, &size,
                                 TJSAMP_420, quality, TJFLAG_ACCURATEDCT);
  // The library allocates the buffer and may do so even when it then fails, so it is owned before
  // the result is tested.
  const std::unique_ptr<unsigned char, BufferDeleter> owned(out);
  if (failed || !out) return {};
  // Built with an explicit length, because JPEG data contains zero bytes. The string copies the
  // bytes before `owned` frees them.
  return {reinterpret_cast<const char*>(out), size};
}

std::optional<Sprite> Jpeg::Decode(std::string_view bytes, std::string_view what) {
  if (bytes.empty()) {
    Refuse(what, "no bytes");
    return std::nullopt;
  }
  if (bytes.size() > kMaxBytes) {
    Refuse(what, std::to_string(bytes.size()) + " bytes, more than " + std::to_string(kMaxBytes));
    return std::nullopt;
  }
  const Handle handle(tjInitDecompress());
  if (!handle) {
    Refuse(what, "no JPEG decoder");
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto length = static_cast<unsigned long>(bytes.size());
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(handle.get(), data, length, &width, &height, &subsampling, &colorspace) != 0) {
    Refuse(what, std::string("not a JPEG (") + tjGetErrorStr2(handle.get()) + ")");
    return std::nullopt;
  }
  // Tested before the pixels are allocated: a small file can claim a huge picture. At 512 a side
  // the buffer is at most 1 MiB.
  if (!SideFits(width) || !SideFits(height)) {
    Refuse(what, std::to_string(width) + "x" + std::to_string(height) + " pixels, more than " +
                     std::to_string(kMaxSide) + " a side");
    return std::nullopt;
  }
  Sprite picture(width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4));
  // A warning (data cut off or damaged) fails the picture too; so do progressive files of
  // hundreds of scans, which take long to decode.
  if (tjDecompress2(handle.get(), data, length, picture.pixels.data(), width, width * 4, height, TJPF_RGBA,
                    TJFLAG_ACCURATEDCT | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0) {
    Refuse(what, std::string("damaged JPEG (") + tjGetErrorStr2(handle.get()) + ")");
    return std::nullopt;
  }
  return picture;
}

}  // namespace platform

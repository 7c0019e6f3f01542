/*
 * Checks which avatar addresses may be requested, which downloaded bytes become a picture, and
 * that an encoded avatar can be decoded again. The download test runs a loopback HTTP server on
 * its own thread and waits for each request before asking for its picture. Size limits come from
 * the constants in Avatar, so the cases just past them move along when those change.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "platform/web/Avatar.hpp"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

using platform::Avatar;
using platform::WebRequest;

namespace {

std::string Png(int w, int h) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 200);
  std::string out;
  // The lambda captures nothing so that it can be passed as a C function pointer; the output
  // string reaches it through the context argument. The last argument is the length of a row in
  // bytes, four for each pixel.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<char*>(data), size);
      },
      &out, w, h, 4, rgba.data(), w * 4);
  return out;
}

TEST(Avatar, OnlyHttpsAddressesOfPublicHostsAreFetched) {
  for (const char* url :
       {"Null", "", "ftp://host/a.png", "file:///etc/passwd", "javascript:x", "HTTP//x",
        "http://avatars.example.com/a.png", "https://127.0.0.1/a.png", "https://169.254.169.254/x"})
    EXPECT_FALSE(Avatar::Request(url)) << url;
}

TEST(Avatar, PicturesTooLargeInBytesOrPixelsAreRefused) {
  httplib::Server server;
  // Each connection closes after one request, so stopping the server does not wait for idle ones.
  server.set_keep_alive_max_count(1);
  server.Get("/small.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(Png(256, 256), "image/png");
  });
  server.Get("/wide.png", [](const httplib::Request&, httplib::Response& res) {
    // One pixel past the limit on one side only, while the file stays small in bytes; the tall
    // picture does the same for the height.
    res.set_content(Png(Avatar::kMaxSide + 1, 1), "image/png");
  });
  server.Get("/tall.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(Png(1, Avatar::kMaxSide + 1), "image/png");
  });
  // The content type claims a picture, so the refusal has to come from the bytes themselves.
  server.Get("/text.png",
             [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>", "image/png"); });
  server.Get("/heavy.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(Avatar::kMaxBytes + 1, 'x'), "image/png");
  });
  // a redirect could lead to any host: it is not followed
  server.Get("/moved.png",
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/small.png"); });
  // The system picks a free port. Binding before the thread starts means the port is known here,
  // and the wait below keeps the first request from coming too early.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  for (const auto& [path, fits] : {std::pair{"/small.png", true},
                                   {"/wide.png", false},
                                   {"/tall.png", false},
                                   {"/text.png", false},
                                   {"/heavy.png", false},
                                   {"/moved.png", false}}) {
    // Download is called directly because Request turns down plain http and loopback addresses, as
    // the test above shows.
    WebRequest request = Avatar::Download(base + path);
    // The deadline keeps a transfer that never finishes from hanging the test run.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!request.isDone() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(Avatar::Picture(request) != nullptr, fits) << path << " " << request.error();
  }
  // Stopping makes the listening call return so that the thread can be joined; destroying a thread
  // that is still joinable would end the program.
  server.stop();
  serving.join();
}

TEST(Avatar, AnAvatarSentToTheOpponentComesBackWhole) {
  const platform::Sprite mine(128, 128, std::vector<std::uint8_t>(128 * 128 * 4, 90));
  const std::string bytes = Avatar::Encode(mine);
  ASSERT_FALSE(bytes.empty());
  const auto theirs = Avatar::Decode(bytes);
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(theirs->width, 128);
  EXPECT_EQ(theirs->height, 128);
  // beyond the caps nothing is sent, and bytes beyond them are not taken
  EXPECT_TRUE(
      Avatar::Encode(platform::Sprite(Avatar::kMaxSide + 1, 1, std::vector<std::uint8_t>(4 * 513))).empty());
  // The encoded bytes are not empty, so adding the full limit in zeros is sure to exceed it,
  // whatever size the picture took.
  EXPECT_EQ(Avatar::Decode(bytes + std::string(Avatar::kMaxBytes, '\0')), nullptr);
}

}  // namespace

/*
 * Runs web requests against an HTTP server inside the test process and checks what each finished
 * request reports: error text, status code, body text and decoded picture. The fixture starts a
 * fresh server on its own thread for every test that needs one, with a route for each behaviour
 * under test, and stops it afterwards. Such tests start a request, poll it until it is done and
 * then read its results. Route handlers run on server threads, so what they share with the test
 * body goes through a mutex or an atomic flag. Form encoding, picture decoding and address checks
 * are tested without the server.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/web/Picture.hpp"
#include "platform/web/WebRequest.hpp"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

using platform::DecodePicture;
using platform::WebForm;
using platform::WebOptions;
using platform::WebRequest;
using namespace std::chrono_literals;

namespace {

// Polls like a routine does, with a generous bound so a broken request fails the test, not hangs it.
bool WaitDone(const WebRequest& request, std::chrono::milliseconds limit = 15s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!request.isDone()) {
    // The deadline is looked at only after isDone() has said no, so a request that finishes during
    // the last sleep still counts as done.
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// Expects tightly packed RGBA rows, since the stride passed is w * 4: a 3 x 2 picture needs 24
// bytes. The writer takes a plain function pointer, so the lambda can capture nothing and gets the
// output string through the context argument.
std::string EncodePng(int w, int h, const std::vector<std::uint8_t>& rgba) {
  std::string out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
      },
      &out, w, h, 4, rgba.data(), w * 4);
  return out;
}

std::string EncodeJpeg(int w, int h, const std::vector<std::uint8_t>& rgba) {
  std::string out;
  stbi_write_jpg_to_func(
      [](void* context, void* data, int size) {
        // The JPEG writer hands its output over in pieces, so each call has to append; assigning
        // would keep only the last piece.
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
      },
      &out, w, h, 4, rgba.data(), 95);
  return out;
}

// 3 x 2 pixels, top row red, green, blue; bottom row white, black, half-transparent grey.
const std::vector<std::uint8_t> kPixels = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                           255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 128};

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still 0 from the zero initialisation, which asks the system to choose a free one.
  // Since listen() is never called on the socket, connecting to that port is refused.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ADD_FAILURE() << "no free port";
  // getsockname() reads the buffer size from this variable and then fills in the address with the
  // port the system chose.
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  // The port is stored in network byte order and must be converted before it goes into a URL as a
  // decimal number.
  return ntohs(address.sin_port);
}

class WebRequestTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { std::signal(SIGPIPE, SIG_IGN); }  // the server writes to closed sockets

  void SetUp() override {
    // one request a connection, so no idle connection holds a server thread or the shutdown
    server_.set_keep_alive_max_count(1);
    // A /slow or /stream handler keeps its thread until it is released, and the test that abandons
    // requests can start over twenty of them. With 32 threads there are still some left to answer
    // the quick routes meanwhile.
    server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      // The handler runs on a server thread while the test body reads the same three fields, so
      // both sides take the mutex.
      std::lock_guard lock(mutex_);
      lastBody_ = req.body;
      lastType_ = req.get_header_value("Content-Type");
      lastParams_ = req.params;
      res.set_content("Done", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server_.Get("/png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(EncodePng(3, 2, kPixels), "image/png");
    });
    server_.Get("/jpeg", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(EncodeJpeg(3, 2, kPixels), "image/jpeg");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // 3u << 20 is 3,145,728 bytes. set_content() knows the size up front, so the answer carries
      // a Content-Length.
      res.set_content(std::string(3u << 20, 'x'), "text/plain");
    });
    server_.Get("/bigchunked", [](const httplib::Request&, httplib::Response& res) {
      // The provider is called again and again with the number of bytes sent so far. Blocks of 64
      // KiB reach 3 MiB after 48 calls, and the next call ends the answer. No length is announced,
      // so a client can find out the size only by counting.
      res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= (3u << 20)) {
          sink.done();
        } else {
          const std::string block(64 << 10, 'x');
          sink.write(block.data(), block.size());
        }
        return true;
      });
    });
    // Answers once the test releases it (or after a minute, so no server thread is stuck).
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      const auto end = std::chrono::steady_clock::now() + 60s;
      while (!released_ && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
    });
    // Streams a byte every 10 ms until the client goes away (or the test ends).
    server_.Get("/stream", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider(
          "text/plain",
          [this](std::size_t, httplib::DataSink& sink) {
            // Set from the body provider and not from the route handler, so a test that sees the
            // flag knows the answer is already under way.
            streamStarted_ = true;
            if (released_) {
              sink.done();
              return true;
            }
            std::this_thread::sleep_for(10ms);
            // Once the client has hung up the write fails and returns false. That makes the server
            // give up the answer and run the callback below, which sets streamEnded_.
            return sink.write("x", 1);
          },
          [this](bool) { streamEnded_ = true; });
    });
    // Builds a chain that counts down: /hop3 leads to /hop2, /hop1 and then /hello, so /hopN takes
    // N redirects to reach the text. The handlers capture i by value because they run long after
    // the loop has ended.
    for (int i = 1; i <= 4; ++i) {
      server_.Get("/hop" + std::to_string(i), [i](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(i == 1 ? "/hello" : "/hop" + std::to_string(i - 1));
      });
    }
    server_.Get("/toftp", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("ftp://127.0.0.1/file");
    });

    // Binding comes before the thread starts, so port_ is known and Url() works as soon as SetUp()
    // is through.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the accept loop runs would be missed, so wait for it
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (!server_.is_running() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(server_.is_running());
  }

  // The order matters: released_ first lets waiting /slow and /stream handlers finish. Without it,
  // the join would wait for them, up to a minute in the case of /slow. The thread is not joinable
  // if SetUp() gave up before starting it, and joining it then would throw.
  void TearDown() override {
    released_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Ends both /slow and /stream; set by a test that wants the late answer, and in any case by
  // TearDown().
  std::atomic<bool> released_{false};
  std::atomic<bool> streamStarted_{false}, streamEnded_{false};
  // Guards lastBody_, lastType_ and lastParams_, which the /echo handler writes.
  std::mutex mutex_;
  std::string lastBody_, lastType_;
  httplib::Params lastParams_;
};

TEST_F(WebRequestTest, GetText) {
  auto request = WebRequest::Get(Url("/hello"));
  ASSERT_TRUE(WaitDone(request));
  EXPECT_EQ(request.error(), "");
  EXPECT_EQ(request.statusCode(), 200);
  EXPECT_EQ(request.text(), "hello");
  EXPECT_EQ(request.texture(), nullptr);
}

// An error status makes the request fail, yet the body stays readable, unlike after a timeout or
// an answer that is too large.
TEST_F(WebRequestTest, ErrorStatusKeepsTheBody) {
  auto request = WebRequest::Get(Url("/missing"));
  ASSERT_TRUE(WaitDone(request));
  EXPECT_EQ(request.error(), "HTTP 404");
  EXPECT_EQ(request.statusCode(), 404);
  EXPECT_EQ(request.text(), "no such page");
}

TEST_F(WebRequestTest, PostFormArrivesDecodedInOrder) {
  // The values hold the characters with a meaning of their own in a form body (&, =, + and %), a
  // space, UTF-8 sequences of two and three bytes, and an empty value that must still arrive as a
  // field.
  const WebForm form = {{"table", "scores"},
                        {"name", "A B&C=D+E%"},
                        {"city", "H\xC3\xA0 N\xE1\xBB\x99i \xE2\x9C\x93"},
                        {"empty", ""},
                        {"a", "1"}};
  auto request = WebRequest::Post(Url("/echo"), form);
  ASSERT_TRUE(WaitDone(request));
  EXPECT_EQ(request.error(), "");
  EXPECT_EQ(request.text(), "Done");

  std::lock_guard lock(mutex_);
  EXPECT_EQ(lastType_, "application/x-www-form-urlencoded");
  for (const auto& [name, value] : form) {
    // Has to be an ASSERT: for a missing name, find() on the next line would return the end
    // iterator, which must not be dereferenced.
    ASSERT_EQ(lastParams_.count(name), 1u) << name;
    EXPECT_EQ(lastParams_.find(name)->second, value) << name;
  }
  // the fields keep their order
  EXPECT_LT(lastBody_.find("table="), lastBody_.find("name="));
  // Order is checked on the raw body, because httplib keeps the parsed parameters in a multimap
  // sorted by name.
  EXPECT_LT(lastBody_.find("name="), lastBody_.find("city="));
  EXPECT_LT(lastBody_.find("empty="), lastBody_.find("a=1"));
}

TEST(WebForm, Encoding) {
  struct Case {
    WebForm form;
    std::string body;
  };
  // A space becomes %20 and not a plus sign, and a real plus becomes %2B. In the last case the two
  // bytes of the accented letter give %C3%A9, the characters - . _ ~ stay as they are, and the
  // slash becomes %2F. An empty value keeps its equals sign.
  const Case cases[] = {
      {{}, ""},
      {{{"limit", "30"}}, "limit=30"},
      {{{"a b", "x&y=z"}, {"k", ""}}, "a%20b=x%26y%3Dz&k="},
      {{{"u", "\xC3\xA9+-._~/"}}, "u=%C3%A9%2B-._~%2F"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::EncodeWebForm(c.form), c.body);
}

TEST_F(WebRequestTest, PicturesDecode) {
  // Both requests are started before either is waited for, so they are pending side by side.
  auto png = WebRequest::GetPicture(Url("/png"));
  auto jpeg = WebRequest::GetPicture(Url("/jpeg"));
  ASSERT_TRUE(WaitDone(png));
  ASSERT_TRUE(WaitDone(jpeg));

  ASSERT_EQ(png.error(), "");
  auto sprite = png.texture();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width, 3);
  EXPECT_EQ(sprite->height, 2);
  EXPECT_EQ(sprite->pixels, kPixels);  // exact, top row first, alpha kept

  ASSERT_EQ(jpeg.error(), "");
  sprite = jpeg.texture();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width, 3);
  EXPECT_EQ(sprite->height, 2);
  // 3 x 2 pixels of 4 bytes make 24, and the fixed indexes below rely on that. Byte 3 is the alpha
  // of the first pixel; the bottom row starts at byte 12, so its second pixel starts at byte 16.
  ASSERT_EQ(sprite->pixels.size(), 24u);
  EXPECT_EQ(sprite->pixels[3], 255);  // no alpha in JPEG: opaque
  // lossy, but the white pixel (bottom left) stays brighter than the black one next to it
  EXPECT_GT(sprite->pixels[12], sprite->pixels[16] + 100);
}

TEST(Picture, RefusesWhatIsNotAGoodPicture) {
  const std::string png = EncodePng(3, 2, kPixels);
  // The unchanged picture has to decode first, otherwise the refusals below would prove nothing
  // about the damage done to it.
  ASSERT_NE(DecodePicture(png), nullptr);

  std::string huge = png;  // the header claims 5000 x 5000 pixels
  // 0x1388 is 5000, written big-endian as PNG stores its numbers.
  const unsigned char side[4] = {0, 0, 0x13, 0x88};
  // A PNG starts with 8 signature bytes, then the header chunk's 4-byte length and 4-byte type, so
  // the width lies at offset 16 and the height at 20. The pixel data still belongs to a 3 x 2
  // picture.
  huge.replace(16, 4, reinterpret_cast<const char*>(side), 4);
  huge.replace(20, 4, reinterpret_cast<const char*>(side), 4);

  // The GIF bytes are given with their length of 10, because the text contains zero bytes and
  // would otherwise end after the seventh character.
  const std::string cases[] = {"", "hello", png.substr(0, png.size() / 2),
                               std::string("GIF89a\x01\x00\x01\x00", 10), huge};
  for (const auto& bytes : cases) EXPECT_EQ(DecodePicture(bytes), nullptr) << bytes.size() << " bytes";
}

TEST_F(WebRequestTest, RefusedAddressesFailAtOnce) {
  const std::string port = std::to_string(port_);
  struct Case {
    std::string url, error;
  };
  // Several of these point at the port of the running server, so the error cannot come from a
  // failed connection. The scheme is reported in lower case: FILE gives "refused scheme file".
  const Case cases[] = {
      {"ftp://127.0.0.1:" + port + "/hello", "refused scheme ftp"},
      {"FILE:///etc/passwd", "refused scheme file"},
      {"gopher://127.0.0.1:" + port + "/", "refused scheme gopher"},
      {"127.0.0.1:" + port + "/hello", "refused address without http:// or https://"},
      {"", "refused address without http:// or https://"},
  };
  for (const auto& c : cases) {
    auto request = WebRequest::Get(c.url);
    // There is no WaitDone() here on purpose: a refused address must be finished by the time Get()
    // returns. The status code stays 0 because no server ever answered.
    EXPECT_TRUE(request.isDone()) << c.url;
    EXPECT_EQ(request.error(), c.error) << c.url;
    EXPECT_EQ(request.statusCode(), 0);
  }
  // the scheme is matched without regard to case
  auto upper = WebRequest::Get("HTTP://127.0.0.1:" + port + "/hello");
  ASSERT_TRUE(WaitDone(upper));
  EXPECT_EQ(upper.text(), "hello");
}

TEST_F(WebRequestTest, ConnectionRefused) {
  auto request = WebRequest::Post("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/echo", {{"a", "1"}});
  ASSERT_TRUE(WaitDone(request));
  // Only the presence of an error text is checked, not its wording.
  EXPECT_NE(request.error(), "");
  EXPECT_EQ(request.statusCode(), 0);
  EXPECT_EQ(request.text(), "");
}

TEST_F(WebRequestTest, AnswerSizeCaps) {
  struct Case {
    std::string path;
    bool picture;
    // In bytes; 0 leaves the default in force, which is larger for pictures than for text.
    std::size_t cap;
    bool tooLarge;
  };
  // The two /hello rows pin down the edge: its body is 5 bytes long, so a cap of 4 refuses it and
  // a cap of 5 lets it through.
  const Case cases[] = {
      {"/big", false, 0, true},         // 3 MiB text over the 2 MiB text cap, length announced
      {"/bigchunked", false, 0, true},  // the same without a length
      {"/big", true, 0, false},         // under the 8 MiB picture cap
      {"/hello", false, 4, true},       // a cap of the caller's
      {"/hello", false, 5, false},
  };
  for (const auto& c : cases) {
    WebOptions options;
    options.maxAnswerBytes = c.cap;
    auto request =
        c.picture ? WebRequest::GetPicture(Url(c.path), options) : WebRequest::Get(Url(c.path), options);
    ASSERT_TRUE(WaitDone(request)) << c.path;
    if (c.tooLarge) {
      EXPECT_EQ(request.error(), "answer too large") << c.path << " cap " << c.cap;
      // Nothing of the part that had already arrived is handed out.
      EXPECT_EQ(request.text(), "");
    } else {
      // This also covers GetPicture() on an answer that is no picture: the request succeeds, its
      // text is available, and only texture() is null.
      EXPECT_EQ(request.error(), "") << c.path << " cap " << c.cap;
      EXPECT_FALSE(request.text().empty());
      EXPECT_EQ(request.texture(), nullptr);  // text is no picture
    }
  }
}

TEST_F(WebRequestTest, Redirects) {
  struct Case {
    std::string path, error, text;
  };
  const Case cases[] = {
      {"/hop3", "", "hello"},  // three redirects are followed
      {"/hop4", "too many redirects", ""},
  };
  for (const auto& c : cases) {
    auto request = WebRequest::Get(Url(c.path));
    ASSERT_TRUE(WaitDone(request)) << c.path;
    EXPECT_EQ(request.error(), c.error) << c.path;
    EXPECT_EQ(request.text(), c.text) << c.path;
  }
  auto toFtp = WebRequest::Get(Url("/toftp"));
  ASSERT_TRUE(WaitDone(toFtp));
  EXPECT_NE(toFtp.error(), "");  // not followed to another scheme
}

TEST_F(WebRequestTest, TotalTimeout) {
  WebOptions options;
  // Far below the minute for which /slow may hold back its answer, so the request's own limit is
  // what ends it.
  options.totalTimeout = 300ms;
  auto request = WebRequest::Get(Url("/slow"), options);
  ASSERT_TRUE(WaitDone(request));
  EXPECT_EQ(request.error(), "timed out");
  EXPECT_EQ(request.text(), "");
}

TEST_F(WebRequestTest, SlowRequestDoesNotHoldUpOthers) {
  // The slow request goes first, so the quick ones could not finish before it if requests were
  // carried out one after another.
  auto slow = WebRequest::Get(Url("/slow"));
  std::vector<WebRequest> quick;
  for (int i = 0; i < 4; ++i) quick.push_back(WebRequest::Get(Url("/hello")));
  for (auto& request : quick) {
    ASSERT_TRUE(WaitDone(request));
    EXPECT_EQ(request.text(), "hello");
  }
  // Nothing has set released_ yet, so the server cannot have answered; the next line lets the
  // handler go on at its next 10 ms check.
  EXPECT_FALSE(slow.isDone());
  released_ = true;
  ASSERT_TRUE(WaitDone(slow));
  EXPECT_EQ(slow.text(), "late");
}

// Takes a request through the ways of losing its transfer: leaving scope in mid-stream, being
// replaced by assignment, being moved from, and being a temporary that is dropped at once. The
// server's side of the stream shows whether the connection was really closed.
TEST_F(WebRequestTest, DestroyingAPendingRequestDropsTheTransfer) {
  {
    WebOptions patient;
    patient.totalTimeout = 120s;  // only the abandonment can end this transfer within the test
    auto request = WebRequest::Get(Url("/stream"), patient);
    const auto started = std::chrono::steady_clock::now() + 30s;
    while (!streamStarted_ && std::chrono::steady_clock::now() < started) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(streamStarted_) << "the answer never started streaming";
    EXPECT_FALSE(request.isDone());
  }
  // the worker hangs up, so the server sees its stream end
  const auto end = std::chrono::steady_clock::now() + 30s;
  while (!streamEnded_ && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(streamEnded_);

  // replacing a pending request abandons it too; the worker goes on serving new requests
  auto request = WebRequest::Get(Url("/slow"));
  // The assignment must give up the /slow transfer; request then stands for /hello alone, which
  // the text below confirms.
  request = WebRequest::Get(Url("/hello"));
  ASSERT_TRUE(WaitDone(request));
  EXPECT_EQ(request.text(), "hello");

  WebRequest moved = std::move(request);
  EXPECT_EQ(moved.text(), "hello");
  EXPECT_TRUE(request.isDone());  // NOLINT(bugprone-use-after-move): a moved-from request reads as failed
  EXPECT_EQ(request.error(), "no request");

  // a request destroyed before the worker even picked it up
  for (int i = 0; i < 20; ++i) WebRequest::Get(Url("/slow"));
}

}  // namespace

TEST(WebAddress, OnlyAnAddressARequestCanBeMadeToPasses) {
  // An empty string means that no fault was found.
  for (const char* good : {"http://127.0.0.1:8080", "https://scores.example.org/api", "http://[::1]:80"})
    EXPECT_EQ(platform::WebAddressFault(good), "") << good;
  // In turn: an unclosed IPv6 bracket, a scheme other than http or https, no host, a port above
  // 65535, a space in the host, and no scheme at all.
  for (const char* bad : {"http://[::1", "ftp://host", "http://", "http://host:99999", "http://host name",
                          "scores.example.org"})
    EXPECT_NE(platform::WebAddressFault(bad), "") << bad;
}

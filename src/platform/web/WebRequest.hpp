#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Sprite.hpp"

namespace platform {

// Ordered form fields of a POST: name/value pairs, sent in this order.
using WebForm = std::vector<std::pair<std::string, std::string>>;

struct WebOptions {
  static constexpr std::size_t kTextCap = 2u << 20;     // default answer cap of text requests
  static constexpr std::size_t kPictureCap = 8u << 20;  // default answer cap of picture requests
  static constexpr int kMaxRedirects = 3;

  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{10000};
  std::size_t maxAnswerBytes = 0;  // 0: kTextCap, or kPictureCap for GetPicture
  bool followRedirects = true;     // up to kMaxRedirects; without, a redirect is the answer
  int maxPictureSide = 0;          // GetPicture: wider or taller pictures are not decoded (0: no limit)
};

namespace detail {
struct WebState;
}

// One HTTP request, run on the shared web worker thread; the main thread polls isDone().
// Only http:// and https:// addresses are accepted; any other fails at once without a request.
// Destroying a request before it finishes is safe: the worker abandons the transfer.
// While a WebGate exists, the answer reaches the main thread at the frame the gate decides.
//
//   auto request = WebRequest::Post(url, {{"table", "scores"}, {"limit", "30"}});
//   co_await WaitUntil([&] { return request.isDone(); });
//   if (request.error().empty()) Use(request.text());
class WebRequest {
 public:
  // A form POST, the body URL-encoded (application/x-www-form-urlencoded).
  static WebRequest Post(const std::string& url, const WebForm& form, const WebOptions& options = {});
  // A GET answered with text.
  static WebRequest Get(const std::string& url, const WebOptions& options = {});
  // A GET answered with a PNG or JPEG picture (a larger answer cap; decoded on the worker).
  static WebRequest GetPicture(const std::string& url, const WebOptions& options = {});

  WebRequest(WebRequest&&) noexcept = default;
  WebRequest& operator=(WebRequest&& other) noexcept;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest();

  // The accessors below read the finished answer; before isDone() they read as empty.
  bool isDone() const;
  // Empty on success; otherwise e.g. "refused scheme ftp", "timed out", "answer too large", "HTTP 404".
  const std::string& error() const;
  // The HTTP status of the last response, 0 when none arrived.
  int statusCode() const;
  // The answer body as received (also kept when the status is an error).
  const std::string& text() const;
  // The body decoded as an RGBA picture, top row first; null when the body is not a PNG or JPEG.
  std::shared_ptr<Sprite> texture() const;

 private:
  explicit WebRequest(std::shared_ptr<detail::WebState> state) : state_(std::move(state)) {}
  static WebRequest Start(const std::string& url, std::string body, bool post, bool picture,
                          const WebOptions& options);
  void Abandon();

  std::shared_ptr<detail::WebState> state_;
};

// Why `url` is no http(s) address a request can be made to (an unknown scheme, no
// host, a broken IPv6 literal or port...); empty when it is one.
std::string WebAddressFault(const std::string& url);

// The URL-encoded form body: name=value pairs joined by '&', bytes other than A-Z a-z 0-9 - . _ ~
// written as %XX.
std::string EncodeWebForm(const WebForm& form);

}  // namespace platform

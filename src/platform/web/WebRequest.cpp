/*
 * Runs HTTP requests on one background thread and lets the game poll for their answers. Start
 * fills a WebState shared by the WebRequest, the worker and, if there is one, the gate. WebWorker
 * queues it, drives it as a Transfer on a libcurl multi handle, and Complete stores the outcome
 * before Finish. The accessors give empty values until isDone; dropping a WebRequest sets
 * abandoned, which the worker checks to cut the transfer short.
 */
#include "platform/web/WebRequest.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/Log.hpp"
#include "platform/web/Picture.hpp"
#include "platform/web/WebGate.hpp"
#include "platform/web/WebState.hpp"

namespace platform {

namespace {

using detail::WebState;

// How often running transfers are checked for abandoned requests.
constexpr long kPollMs = 100;
// Can be long because Submit and the destructor wake the poll early.
constexpr long kIdlePollMs = 1000;

// One transfer in the worker's multi handle; lives at a stable address for libcurl's callbacks.
struct Transfer {
  std::shared_ptr<WebState> state;
  CURL* easy = nullptr;
  std::string body;
  // Tells an answer over the cap from other write failures, since libcurl reports both alike.
  bool tooLarge = false;
  // libcurl writes into this while the transfer runs, so it lives as long as the handle.
  char errorText[CURL_ERROR_SIZE] = {};
};

// libcurl's callback for body bytes. Returning less than it was given makes libcurl abort the
// transfer, which is how both an abandoned request and an answer over the cap are stopped.
std::size_t WriteAnswer(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  if (transfer->state->abandoned.load(std::memory_order_relaxed)) return 0;
  // Subtracting avoids overflow in a sum, and cannot wrap since body stays within cap. With a cap
  // of 100 and 90 bytes held, 10 more are taken and 11 refused.
  if (length > transfer->state->cap - transfer->body.size()) {
    transfer->tooLarge = true;
    return 0;
  }
  transfer->body.append(data, length);
  return length;
}

// The one worker thread that runs every transfer on a libcurl multi handle.
class WebWorker {
 public:
  // Built at the first Submit, so the thread starts with the first request that is sent.
  static WebWorker& Instance() {
    static WebWorker worker;
    return worker;
  }

  void Submit(std::shared_ptr<WebState> state) {
    // multi_ is set before the thread starts and not changed until the destructor, so it is read
    // without the lock.
    if (!multi_) {
      state->Finish("web requests unavailable");
      return;
    }
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(state));
    }
    // Ends a running curl_multi_poll, or makes the next one return at once, so a request queued
    // just before the poll does not wait out its timeout.
    curl_multi_wakeup(multi_);
  }

 private:
  WebWorker() {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      Log("web: libcurl could not be initialised");
      return;
    }
    globalReady_ = true;
    multi_ = curl_multi_init();
    if (!multi_) {
      Log("web: libcurl multi handle could not be created");
      return;
    }
    // Comes last, because Run uses multi_ from its first turn.
    thread_ = std::thread([this] { Run(); });
  }

  // The order matters: the thread is joined before the multi handle it uses is freed, and
  // libcurl's global state goes after that.
  ~WebWorker() {
    if (thread_.joinable()) {
      {
        std::lock_guard lock(mutex_);
        stopping_ = true;
      }
      curl_multi_wakeup(multi_);
      thread_.join();
    }
    if (multi_) curl_multi_cleanup(multi_);
    if (globalReady_) curl_global_cleanup();
  }

  void Run() {
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
      std::vector<std::shared_ptr<WebState>> incoming;
      bool stop;
      {
        std::lock_guard lock(mutex_);
        // Takes the whole queue in one swap, so the lock is not held while transfers are set up
        // and run.
        incoming.swap(queue_);
        stop = stopping_;
      }
      if (stop) {
        // Queued and running requests are both finished with an error, so that code waiting for
        // done is not left hanging.
        for (auto& state : incoming) state->Finish("web worker shut down");
        for (auto& [easy, transfer] : active) {
          End(*transfer);
          transfer->state->Finish("web worker shut down");
        }
        return;
      }
      for (auto& state : incoming) {
        if (state->abandoned.load(std::memory_order_relaxed)) continue;
        // Begin returns null when it could not start the transfer; it has then already finished
        // the state with an error.
        if (auto transfer = Begin(std::move(state))) active.emplace(transfer->easy, std::move(transfer));
      }
      for (auto it = active.begin(); it != active.end();) {
        // Catches transfers that receive no data, for which WriteAnswer would not notice the
        // abandonment.
        if (it->second->state->abandoned.load(std::memory_order_relaxed)) {
          End(*it->second);
          it = active.erase(it);
        } else {
          ++it;
        }
      }

      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        // Copied because libcurl's message is no longer valid once End removes the handle.
        const CURLcode result = message->data.result;
        auto it = active.find(easy);
        if (it == active.end()) continue;
        // Complete must run before End, as it still asks the easy handle for the response code.
        Complete(*it->second, result);
        End(*it->second);
        active.erase(it);
      }
      curl_multi_poll(multi_, nullptr, 0, active.empty() ? kIdlePollMs : kPollMs, nullptr);
    }
  }

  std::unique_ptr<Transfer> Begin(std::shared_ptr<WebState> state) {
    auto transfer = std::make_unique<Transfer>();
    transfer->state = std::move(state);
    const WebState& s = *transfer->state;
    CURL* easy = curl_easy_init();
    if (!easy) {
      transfer->state->Finish("web request could not be created");
      return nullptr;
    }
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, s.url.c_str());
    // Keeps libcurl from using signals for timeouts, which is needed with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.options.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(s.options.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, s.options.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(WebOptions::kMaxRedirects));
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
#if LIBCURL_VERSION_NUM >= 0x075700
    // An abandoned transfer still resolving a name does not hold up the worker.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
    // Refuses an answer by its declared length; WriteAnswer counts the bytes when none was
    // declared.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.cap));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteAnswer);
    // The Transfer is on the heap, so this pointer stays right when its unique_ptr moves into the
    // active map.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Velora");
    if (s.post) {
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
      // libcurl does not copy this body. It stays valid because the Transfer shares ownership of
      // the state until after End.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, s.body.c_str());
    } else {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
      curl_easy_cleanup(easy);
      transfer->state->Finish("web request could not be started");
      return nullptr;
    }
    return transfer;
  }

  // Takes the handle out of the multi handle before freeing it, as libcurl requires. The caller
  // still has to erase the entry from active.
  void End(Transfer& transfer) {
    curl_multi_remove_handle(multi_, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
  }

  static void Complete(Transfer& transfer, CURLcode result) {
    WebState& s = *transfer.state;
    if (s.abandoned.load(std::memory_order_relaxed)) return;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    // The plain fields are written before Finish, because readers look at them once they see done.
    s.status = static_cast<int>(status);
    if (result != CURLE_OK) {
      // The declared length and the counted bytes lead to the same error text, which
      // Avatar::Picture compares.
      if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        s.Finish("answer too large");
      } else if (result == CURLE_OPERATION_TIMEDOUT) {
        s.Finish("timed out");
      } else if (result == CURLE_TOO_MANY_REDIRECTS) {
        s.Finish("too many redirects");
      } else {
        s.Finish(transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result));
      }
      return;
    }
    s.text = std::move(transfer.body);
    // Decoded on the worker, so the game's thread does not pay for it. Bytes that are no picture
    // leave texture null with an empty error.
    if (status < 400 && s.picture) s.texture = DecodePicture(s.text, s.options.maxPictureSide);
    // A status of 400 or more becomes an error though the transfer succeeded, and its body stays
    // in text. A 302 that is not followed counts as success.
    s.Finish(status >= 400 ? "HTTP " + std::to_string(status) : std::string());
  }

  std::mutex mutex_;
  std::vector<std::shared_ptr<WebState>> queue_;
  bool stopping_ = false;
  bool globalReady_ = false;
  CURLM* multi_ = nullptr;
  std::thread thread_;
};

// Whether the address is http or https (in any case); otherwise `refusal` says why not.
bool AcceptedScheme(const std::string& url, std::string& refusal) {
  const auto colon = url.find("://");
  if (colon == std::string::npos || colon == 0) {
    refusal = "refused address without http:// or https://";
    return false;
  }
  std::string scheme = url.substr(0, colon);
  // The unsigned char matters: tolower is undefined for negative values, which bytes above 0x7F
  // can be as plain char.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") {
    refusal = "refused scheme " + scheme;
    return false;
  }
  return true;
}

// error() and text() return references, so their fallback values need storage that outlives the
// call.
const std::string kEmpty;
const std::string kNoRequest = "no request";

}  // namespace

// Returns an empty string for a usable address, otherwise the reason it is not.
std::string WebAddressFault(const std::string& url) {
  std::string refusal;
  if (!AcceptedScheme(url, refusal)) return "not an http:// or https:// address";
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return "holds a space or a control character";
  CURLU* parsed = curl_url();
  if (!parsed) return "cannot be parsed (out of memory)";
  const CURLUcode code = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0);
  char* host = nullptr;
  const bool hasHost =
      code == CURLUE_OK && curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
  // Freed after hasHost has looked at the first character; curl_free accepts null.
  curl_free(host);
  curl_url_cleanup(parsed);
  if (code != CURLUE_OK) return curl_url_strerror(code);
  if (!hasHost) return "names no host";
  return {};
}

// Percent-encodes names and values byte by byte. A space (0x20) gives the digits 2 and 0, so "a b"
// becomes "a%20b", not "a+b".
std::string EncodeWebForm(const WebForm& form) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  auto append = [&out](const std::string& text) {
    for (unsigned char c : text) {
      if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
        out += static_cast<char>(c);
      } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
  };
  for (const auto& [name, value] : form) {
    // Works even after an empty name, as each pair adds at least its '='.
    if (!out.empty()) out += '&';
    append(name);
    out += '=';
    append(value);
  }
  return out;
}

WebRequest WebRequest::Post(const std::string& url, const WebForm& form, const WebOptions& options) {
  return Start(url, EncodeWebForm(form), true, false, options);
}

WebRequest WebRequest::Get(const std::string& url, const WebOptions& options) {
  return Start(url, {}, false, false, options);
}

WebRequest WebRequest::GetPicture(const std::string& url, const WebOptions& options) {
  return Start(url, {}, false, true, options);
}

WebRequest WebRequest::Start(const std::string& url, std::string body, bool post, bool picture,
                             const WebOptions& options) {
  auto state = std::make_shared<detail::WebState>();
  state->url = url;
  state->body = std::move(body);
  state->post = post;
  state->picture = picture;
  state->options = options;
  // A maxAnswerBytes of 0 means the default cap for the kind of request.
  state->cap = options.maxAnswerBytes ? options.maxAnswerBytes
                                      : (picture ? WebOptions::kPictureCap : WebOptions::kTextCap);
  std::string refusal;
  WebGate* gate = WebGate::Current();
  // Comes before the scheme check, so a refused address takes a number too and the numbering
  // depends just on the order of requests.
  const bool send = !gate || gate->Admit(state);
  if (!AcceptedScheme(url, refusal)) {
    state->Finish(std::move(refusal));
  } else if (send) {
    WebWorker::Instance().Submit(state);
  }
  return WebRequest(std::move(state));
}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    // Gives up the request held so far; the self-check above keeps an object from abandoning its
    // own.
    Abandon();
    state_ = std::move(other.state_);
  }
  return *this;
}

WebRequest::~WebRequest() { Abandon(); }

void WebRequest::Abandon() {
  // Relaxed is enough, as the flag publishes no other data. The worker or gate may still hold the
  // state, so it is freed when the last holder lets go.
  if (state_) state_->abandoned.store(true, std::memory_order_relaxed);
  state_.reset();
}

bool WebRequest::isDone() const {
  // An empty request counts as done, so a loop waiting on it ends; error() then says "no request".
  if (!state_) return true;
  // The acquire load makes the fields the worker wrote before done visible to the accessors.
  return state_->gated ? state_->delivered : state_->done.load(std::memory_order_acquire);
}

const std::string& WebRequest::error() const {
  if (!state_) return kNoRequest;
  return isDone() ? state_->error : kEmpty;
}

// Asks isDone first, as the worker may still be writing status; 0 also stands for no response.
int WebRequest::statusCode() const { return isDone() && state_ ? state_->status : 0; }

const std::string& WebRequest::text() const { return isDone() && state_ ? state_->text : kEmpty; }

std::shared_ptr<Sprite> WebRequest::texture() const { return isDone() && state_ ? state_->texture : nullptr; }

}  // namespace platform

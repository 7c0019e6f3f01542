#include "HttpServer.hpp"

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>  // before Asio, whose headers use std::exchange without it
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "RateLimit.hpp"

namespace score {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// How long a stop waits for the requests in hand before it drops what is left.
constexpr auto kStopGrace = std::chrono::seconds(2);
// How long an answer may take to leave at least, when the request's own deadline is closer: a slow
// store costs no answer that is ready.
constexpr auto kMinWriteTime = std::chrono::seconds(2);
// What one read takes from a socket at most.
constexpr std::size_t kReadChunk = 4096;
// After a last answer, what the client still sends is read and dropped this long and up to this
// much, so that closing on unread bytes does not reset the connection before the answer is read.
constexpr auto kLinger = std::chrono::seconds(2);
constexpr std::size_t kMaxLinger = 256 * 1024;

// The errno name of `ec` ("EADDRINUSE") beside its text, for an operator to look up.
std::string Reason(const boost::system::error_code& ec) {
  const char* name =
      ec.category() == boost::system::system_category() ? strerrorname_np(ec.value()) : nullptr;
  return ec.message() + (name ? std::string(" (") + name + ")" : "");
}

std::string_view View(beast::string_view text) { return {text.data(), text.size()}; }

}  // namespace

int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

struct HttpServer::Impl {
  Impl(const HttpLimits& l, Handler h, RequestLog& g)
      : limits(l),
        handler(std::move(h)),
        log(g),
        io(l.ioThreads),
        workers(static_cast<std::size_t>(l.workers)) {
    for (const auto& [path, size] : limits.largerBodies) largestBody = std::max(largestBody, size);
  }

  // The most a body of `path` may hold.
  std::size_t BodyLimit(std::string_view path) const {
    const auto found = limits.largerBodies.find(path);
    return found == limits.largerBodies.end() ? limits.maxBody : found->second;
  }

  const HttpLimits limits;
  const Handler handler;
  RequestLog& log;
  std::size_t largestBody = limits.maxBody;
  // declared before the I/O context: connections still queued in it leave the set when it goes
  std::mutex mutex;
  std::unordered_set<Connection*> connections;
  std::unordered_map<std::string, int> perAddress;  // open connections by AddressKey
  int largeBodies = 0;                              // requests holding a body beyond limits.maxBody
  bool stopping = false;
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> keepRunning{io.get_executor()};
  tcp::acceptor acceptor{asio::make_strand(io)};
  asio::steady_timer acceptPause{acceptor.get_executor()};
  asio::steady_timer stopWatch{io};
  Clock::time_point stopDeadline;
  asio::thread_pool workers;

  void Accept();
  void WatchStop();
};

class HttpServer::Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(Impl& server, tcp::socket socket) : server_(server), stream_(std::move(socket)) {
    boost::system::error_code ec;
    const auto peer = stream_.socket().remote_endpoint(ec);
    address_ = ec ? "?" : peer.address().to_string();
    addressKey_ = AddressKey(address_);
    stream_.socket().set_option(tcp::no_delay(true), ec);
  }
  ~Connection() {
    const std::lock_guard lock(server_.mutex);
    if (holdsLargeBody_) --server_.largeBodies;
    if (server_.connections.erase(this) > 0 && server_.limits.connectionsPerAddress > 0) {
      const auto count = server_.perAddress.find(addressKey_);
      if (--count->second == 0) server_.perAddress.erase(count);
    }
  }

  // Registers the connection and waits for its first request; false when the server is stopping
  // or the client's address holds as many connections as it may.
  bool Start() {
    {
      const std::lock_guard lock(server_.mutex);
      if (server_.stopping) return false;
      if (server_.limits.connectionsPerAddress > 0) {
        int& open = server_.perAddress[addressKey_];
        if (open >= server_.limits.connectionsPerAddress) {
          if (open == 0) server_.perAddress.erase(addressKey_);
          server_.log.Add(RequestLog::Field(address_) + " - - 503 refused: " + std::to_string(open) +
                          " connections from this address are open");
          return false;
        }
        ++open;
      }
      server_.connections.insert(this);
    }
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->WaitForRequest(); });
    return true;
  }

  // On a stop: a connection between requests or still reading one closes now; one whose request
  // is being answered closes after its answer.
  void Interrupt() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] {
      if (self->state_ == State::waiting || self->state_ == State::reading) self->Close();
    });
  }

 private:
  enum class State { waiting, reading, answering, closed };

  const HttpLimits& limits() const { return server_.limits; }

  void WaitForRequest() {
    state_ = State::waiting;
    ReleaseLargeBody();
    // a waiting connection keeps only what has come of its next request
    parser_.reset();
    response_ = {};
    request_ = {};
    if (buffer_.size() > 0) return ReadHeader();  // the next request came with the last one
    buffer_.shrink_to_fit();
    stream_.expires_after(limits().idle);
    stream_.async_read_some(buffer_.prepare(kReadChunk),
                            [self = shared_from_this()](boost::system::error_code ec, std::size_t n) {
                              self->buffer_.commit(n);
                              if (ec)
                                return self->Close();  // gone, stopped or idle too long: no request, no line
                              self->ReadHeader();
                            });
  }

  void ReadHeader() {
    state_ = State::reading;
    started_ = Clock::now();
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(limits().maxHeaderBytes));
    parser_->body_limit(server_.largestBody);  // the path's own limit is set once the header is in
    stream_.expires_at(std::min(started_ + limits().header, started_ + limits().request));
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](boost::system::error_code ec, std::size_t) { self->OnHeader(ec); });
  }

  void OnHeader(boost::system::error_code ec) {
    if (ec) return Refuse(ec, "in the header");
    const auto& header = parser_->get();
    if (static_cast<std::size_t>(std::distance(header.begin(), header.end())) > limits().maxHeaders)
      return Answer({431, "text/plain; charset=utf-8", "too many header lines\n"}, false);
    // one length, or a chunked body without one: anything else reads differently behind a proxy
    const auto lengths = header.count(http::field::content_length);
    if (lengths > 1 || (lengths == 1 && header.count(http::field::transfer_encoding) > 0))
      return Answer({400, "text/plain; charset=utf-8", "conflicting body length\n"}, false);
    const std::string_view target = View(header.target());
    std::size_t bodyLimit = server_.BodyLimit(target.substr(0, target.find('?')));
    const auto length = parser_->content_length();
    if (length.value_or(0) > bodyLimit)
      return Answer({413, "text/plain; charset=utf-8", "body too large\n"}, false);
    // a large body takes one of the few places for them, so that they never add up to much memory
    if (bodyLimit > limits().maxBody && (!length || *length > limits().maxBody) && !TakeLargeBody()) {
      if (length)
        return Answer({503, "text/plain; charset=utf-8", "too many large requests at once: try again\n"},
                      false);
      bodyLimit = limits().maxBody;
    }
    parser_->body_limit(bodyLimit);
    if (parser_->is_done()) return Handle();
    if (beast::iequals(header[http::field::expect], "100-continue")) {
      static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      stream_.expires_after(limits().body);
      return asio::async_write(stream_, asio::buffer(kContinue),
                               [self = shared_from_this()](boost::system::error_code ec, std::size_t) {
                                 if (ec) return self->Close();
                                 self->ReadBody();
                               });
    }
    ReadBody();
  }

  void ReadBody() {
    stream_.expires_at(std::min(Clock::now() + limits().body, started_ + limits().request));
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](boost::system::error_code ec, std::size_t) {
                       if (ec) return self->Refuse(ec, "in the body");
                       self->Handle();
                     });
  }

  bool TakeLargeBody() {
    const std::lock_guard lock(server_.mutex);
    if (server_.largeBodies >= limits().largeBodiesAtOnce) return false;
    ++server_.largeBodies;
    holdsLargeBody_ = true;
    return true;
  }
  void ReleaseLargeBody() {
    if (!holdsLargeBody_) return;
    const std::lock_guard lock(server_.mutex);
    --server_.largeBodies;
    holdsLargeBody_ = false;
  }

  // What the line of a request not read to its end names: its method and path once its header is in.
  void KeepRequestLine() {
    request_ = HttpRequest{};
    if (!parser_ || !parser_->is_header_done()) return;
    const std::string_view target = View(parser_->get().target());
    request_.method = std::string(parser_->get().method_string());
    request_.path = std::string(target.substr(0, target.find('?')));
  }

  // A request that could not be read: an answer when the client may still read one, and a line.
  void Refuse(boost::system::error_code ec, const char* where) {
    KeepRequestLine();
    if (ec == beast::error::timeout) {  // also when a stop came before this
      Log(408, std::string(where) + " timed out");
      return Close();
    }
    // closed here (a stop) while it read
    if (state_ == State::closed || ec == asio::error::operation_aborted) return Close();
    if (ec == http::error::end_of_stream || ec == http::error::partial_message || ec == asio::error::eof ||
        ec == asio::error::connection_reset) {
      Log(400, std::string(where) + " cut off");
      return Close();
    }
    if (ec == http::error::header_limit)
      return Answer({431, "text/plain; charset=utf-8", "header too large\n"}, false);
    if (ec == http::error::body_limit)
      return Answer({413, "text/plain; charset=utf-8", "body too large\n"}, false);
    Answer({400, "text/plain; charset=utf-8", "bad request\n"}, false);
  }

  void Handle() {
    state_ = State::answering;
    auto& message = parser_->get();
    const std::string_view target = View(message.target());
    const auto mark = target.find('?');
    request_.address = address_;
    request_.method = std::string(message.method_string());
    request_.path = std::string(target.substr(0, mark));
    request_.query = mark == std::string_view::npos ? std::string() : std::string(target.substr(mark + 1));
    request_.contentType = std::string(message[http::field::content_type]);
    request_.body = std::move(message.body());
    keepAlive_ = message.keep_alive();
    version_ = message.version();
    if (auto answer = Run(false)) return Answer(std::move(*answer), keepAlive_);
    asio::post(server_.workers, [self = shared_from_this()]() mutable {
      HttpAnswer answer =
          self->Run(true).value_or(HttpAnswer{503, "text/plain; charset=utf-8", "unavailable\n"});
      auto executor = self->stream_.get_executor();
      asio::post(executor, [self = std::move(self), answer = std::move(answer)]() mutable {
        self->Answer(std::move(answer), self->keepAlive_);
      });
    });
  }

  // The handler's answer; a fault inside it is a 503 and a line, never the end of a thread.
  std::optional<HttpAnswer> Run(bool mayWait) {
    try {
      return server_.handler(request_, mayWait);
    } catch (const std::exception& e) {
      server_.log.Add(RequestLog::Field(address_) +
                      " request failed inside the server: " + RequestLog::Field(e.what()));
      return HttpAnswer{503, "text/plain; charset=utf-8", "unavailable\n"};
    }
  }

  void Answer(HttpAnswer answer, bool keepAlive) {
    if (state_ == State::closed) return;
    if (state_ != State::answering) KeepRequestLine();  // refused before the request was read
    state_ = State::answering;
    {
      const std::lock_guard lock(server_.mutex);
      keepAlive = keepAlive && !server_.stopping;
    }
    response_ = {};
    response_.version(version_);
    response_.result(answer.status);
    response_.set(http::field::content_type, answer.contentType);
    response_.body() = std::move(answer.body);
    response_.keep_alive(keepAlive);
    if (keepAlive)
      response_.set(
          "Keep-Alive",
          "timeout=" +
              std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limits().idle).count()));
    response_.prepare_payload();
    if (request_.method == "HEAD") response_.body().clear();  // the length of the GET's answer, without it
    stream_.expires_at(std::max(started_ + limits().request, Clock::now() + kMinWriteTime));
    http::async_write(
        stream_, response_, [self = shared_from_this()](boost::system::error_code ec, std::size_t) {
          self->Log(self->response_.result_int(), self->response_.body().size(), ec ? " not delivered" : "");
          if (ec) return self->Close();
          if (!self->response_.keep_alive()) return self->Linger();
          self->WaitForRequest();
        });
  }

  // ADDRESS METHOD PATH STATUS BYTES-IN BYTES-OUT: the path without its query, the body never
  void Log(unsigned status, std::size_t out, const char* note) {
    server_.log.Add(RequestLog::Field(address_) + " " + RequestLog::Field(request_.method) + " " +
                    RequestLog::Field(request_.path) + " " + std::to_string(status) + " " +
                    std::to_string(request_.body.size()) + " " + std::to_string(out) + note);
  }
  // ADDRESS METHOD PATH STATUS WHAT-HAPPENED, for a request that got no answer
  void Log(unsigned status, const std::string& what) {
    server_.log.Add(RequestLog::Field(address_) + " " + RequestLog::Field(request_.method) + " " +
                    RequestLog::Field(request_.path) + " " + std::to_string(status) + " " + what);
  }

  void Linger() {
    {
      const std::lock_guard lock(server_.mutex);
      if (server_.stopping) return Close();
    }
    boost::system::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    state_ = State::waiting;  // a stop closes it at once
    lingered_ = 0;
    stream_.expires_after(kLinger);
    Drain();
  }
  void Drain() {
    buffer_.clear();
    stream_.async_read_some(buffer_.prepare(kReadChunk),
                            [self = shared_from_this()](boost::system::error_code ec, std::size_t n) {
                              self->lingered_ += n;
                              if (ec || self->lingered_ > kMaxLinger) return self->Close();
                              self->Drain();
                            });
  }

  void Close() {
    if (state_ == State::closed) return;
    state_ = State::closed;
    boost::system::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
    stream_.close();
  }

  Impl& server_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_{64 * 1024};
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> response_;
  HttpRequest request_;
  std::string address_;
  std::string addressKey_;
  Clock::time_point started_;
  std::size_t lingered_ = 0;
  bool holdsLargeBody_ = false;
  unsigned version_ = 11;
  bool keepAlive_ = false;
  State state_ = State::waiting;
};

void HttpServer::Impl::Accept() {
  acceptor.async_accept(asio::make_strand(io), [this](boost::system::error_code ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
    if (ec) {
      // out of descriptors or memory: wait a little instead of spinning on the same fault
      log.Add("- accept failed: " + Reason(ec));
      acceptPause.expires_after(std::chrono::milliseconds(50));
      return acceptPause.async_wait([this](boost::system::error_code) { Accept(); });
    }
    std::make_shared<Connection>(*this, std::move(socket))->Start();
    Accept();
  });
}

void HttpServer::Impl::WatchStop() {
  bool idle;
  {
    const std::lock_guard lock(mutex);
    idle = connections.empty();
  }
  if (idle) return keepRunning.reset();
  if (Clock::now() >= stopDeadline) return io.stop();
  stopWatch.expires_after(std::chrono::milliseconds(10));
  stopWatch.async_wait([this](boost::system::error_code) { WatchStop(); });
}

HttpServer::HttpServer(const HttpLimits& limits, Handler handler, RequestLog& log)
    : impl_(std::make_unique<Impl>(limits, std::move(handler), log)) {}

HttpServer::~HttpServer() = default;

std::optional<int> HttpServer::Bind(const std::string& host, int port, std::string& error) {
  boost::system::error_code ec;
  tcp::resolver resolver(impl_->io);
  const auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::numeric_service, ec);
  if (ec || found.empty()) {
    error = "\"" + host + "\" names no address: " + Reason(ec);
    return std::nullopt;
  }
  const tcp::endpoint endpoint = found.begin()->endpoint();
  tcp::acceptor& acceptor = impl_->acceptor;
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(impl_->limits.backlog, ec);
  if (!ec) return acceptor.local_endpoint().port();
  error = Reason(ec);
  acceptor.close(ec);
  return std::nullopt;
}

void HttpServer::Serve() {
  impl_->Accept();
  std::vector<std::thread> threads;
  for (int i = 1; i < impl_->limits.ioThreads; ++i) threads.emplace_back([this] { impl_->io.run(); });
  impl_->io.run();
  for (std::thread& thread : threads) thread.join();
  impl_->workers.join();
}

void HttpServer::Stop() {
  asio::post(impl_->acceptor.get_executor(), [impl = impl_.get()] {
    boost::system::error_code ec;
    impl->acceptor.close(ec);
    impl->acceptPause.cancel();
    std::vector<std::shared_ptr<Connection>> open;
    {
      const std::lock_guard lock(impl->mutex);
      if (impl->stopping) return;
      impl->stopping = true;
      for (Connection* connection : impl->connections)
        if (auto alive = connection->weak_from_this().lock()) open.push_back(std::move(alive));
    }
    for (const auto& connection : open) connection->Interrupt();
    impl->stopDeadline = Clock::now() + kStopGrace;
    asio::post(impl->stopWatch.get_executor(), [impl] { impl->WatchStop(); });
  });
}

}  // namespace score

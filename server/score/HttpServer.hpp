#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "RequestLog.hpp"

namespace score {

// One request as the handlers see it.
struct HttpRequest {
  std::string address;  // the client's IP address
  std::string method;
  std::string path;   // the target before any '?', as sent
  std::string query;  // the target after the '?'
  std::string contentType;
  std::string body;
};

struct HttpAnswer {
  int status = 200;
  std::string contentType;
  std::string body;
};

// What a connection may take and how long it may take it.
struct HttpLimits {
  int ioThreads = 2;                         // threads that read and write the connections
  int workers = 64;                          // threads that run the handlers that wait (on the store)
  std::chrono::milliseconds idle{30000};     // a kept-alive connection waits this long for its next request
  std::chrono::milliseconds header{5000};    // from the request's first byte to the end of its header
  std::chrono::milliseconds body{5000};      // from the end of the header to the end of the body
  std::chrono::milliseconds request{10000};  // from the first byte to the end of the answer (2 s at least
                                             // after the answer is ready)
  std::size_t maxHeaderBytes = 8 * 1024;     // request line and header lines together
  std::size_t maxHeaders = 64;
  std::size_t maxBody = 8 * 1024;
  std::map<std::string, std::size_t, std::less<>> largerBodies;  // paths whose bodies may be larger
  int largeBodiesAtOnce = 16;  // requests with a body beyond maxBody read or answered at once
  int backlog = 4096;
  int connectionsPerAddress = 512;  // open at once from one address (an IPv6 /64); 0: no limit
};

// HTTP/1.1 served by a fixed set of threads, whatever the number of connections: a connection that
// waits costs memory, never a thread. Requests of one connection are answered in the order sent
// (pipelined or not, also after the client closed its sending side). Every answer and every
// connection dropped for a fault or a deadline has its line in the log, with the client's address.
// A HEAD is answered as its handler answers it, without the body.
class HttpServer {
 public:
  // A handler is first called on an I/O thread with `mayWait` false; one that would have to wait
  // returns nothing there and is called again on a worker with `mayWait` true.
  using Handler = std::function<std::optional<HttpAnswer>(const HttpRequest& request, bool mayWait)>;

  HttpServer(const HttpLimits& limits, Handler handler, RequestLog& log);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds HOST and PORT (0: a free port); the port bound, or nothing with the reason in `error`.
  std::optional<int> Bind(const std::string& host, int port, std::string& error);
  // Serves until Stop() has finished; call once, after Bind.
  void Serve();
  // Safe from any thread (the server is destroyed only after it has returned): accepts no more, answers the
  // requests whose header and body are in, closes the other connections, and ends Serve() within 2 s.
  void Stop();

 private:
  class Connection;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The number of processors this process may run on.
int UsableCores();

}  // namespace score

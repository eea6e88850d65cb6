// How the scores exchange reaches its server: one request at a time in the order sent, its
// answer handed back later on the frame thread. A desktop build sends from a worker thread
// (ThreadedHttpTransport); a browser build would answer from its fetch callbacks instead.
#pragma once

#include <functional>
#include <string>

namespace engine {

struct HttpCall {
  std::string Method;  // "GET", "POST" or "PUT"
  std::string Path;    // from the server's root, "/v1/top"
  std::string Body;    // JSON; empty for a GET
  std::string Token;   // sent as a Bearer token when not empty
};

struct HttpAnswer {
  // The HTTP status; 0 when no answer came (no server, refused, timed out).
  int Status = 0;
  std::string Body;
  // Why no answer came, for the log.
  std::string Failure;
};

class HttpTransport {
 public:
  using Done = std::function<void(const HttpAnswer&)>;

  virtual ~HttpTransport() = default;
  // Queues `call`; `done` runs from Deliver once it is answered or has failed.
  virtual void Send(HttpCall call, Done done) = 0;
  // Runs, on the calling thread, the `done` of every call answered since the last Deliver, in
  // the order the calls were sent.
  virtual void Deliver() = 0;
};

}  // namespace engine

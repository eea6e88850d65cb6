// How the scores exchange reaches its server: requests in the order sent, each answer handed
// back later on the frame thread. A desktop build sends from a worker thread
// (httplib/ThreadedHttpTransport), a browser build through its fetch (fetch/FetchHttpTransport).
#pragma once

#include <functional>
#include <memory>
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

  // The platform's transport to `server` ("http://host:port"); the build links one of the two.
  static std::unique_ptr<HttpTransport> ForServer(const std::string& server);

  virtual ~HttpTransport() = default;
  // Queues `call`; `done` runs from Deliver once it is answered or has failed.
  virtual void Send(HttpCall call, Done done) = 0;
  // Runs, on the calling thread, the `done` of every call answered since the last Deliver, in
  // the order the calls were sent.
  virtual void Deliver() = 0;
};

}  // namespace engine

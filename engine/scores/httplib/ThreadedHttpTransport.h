// HTTP(S) to one server from a worker thread of its own, on cpp-httplib's client: the frame
// thread never waits on the network. It is a module of its own (libtowline_http.so), loaded
// when a scores server is first configured, so that a game without one never loads
// cpp-httplib, OpenSSL and their libraries. Each call has a connection timeout and a read timeout,
// so a server that does not answer ends in a failed call rather than a hung one.
//
// Design note: one worker, one call at a time, in order. A pool would answer faster but
// could send a save before the registration it needs; the game makes a few calls a minute.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/scores/HttpTransport.h"

namespace engine {

struct HttpTimeouts {
  std::chrono::milliseconds Connect{2000};
  std::chrono::milliseconds Read{4000};
  // After the transport is destroyed, calls still queued go out for this long, then are dropped.
  std::chrono::milliseconds Drain{3000};
};

class ThreadedHttpTransport : public HttpTransport {
 public:
  static constexpr const char* MODULE = "libtowline_http.so";
  // The module's one exported name: HttpTransport* (const char* server), a new transport.
  static constexpr const char* ENTRY = "towline_http_transport";

  // `server` is "http://host:port" or "https://host:port".
  explicit ThreadedHttpTransport(std::string server, HttpTimeouts timeouts = {});
  ~ThreadedHttpTransport() override;

  void Send(HttpCall call, Done done) override;
  void Deliver() override;

 private:
  void Work();
  HttpAnswer Exchange(const HttpCall& call) const;

  std::string server;
  HttpTimeouts timeouts;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::pair<HttpCall, Done>> queued;
  std::vector<std::pair<HttpAnswer, Done>> answered;
  bool stopping = false;
  std::chrono::steady_clock::time_point dropAfter{};
  std::thread worker;
};

}  // namespace engine

/*
 * Moves calls from the frame thread to one worker and their answers back. Send queues a call and
 * wakes Work, which runs Exchange and stores the answer; Deliver runs the callbacks on its
 * caller's thread. One mutex guards both lists and the stopping state.
 */
#include "engine/scores/httplib/ThreadedHttpTransport.h"

#include <httplib.h>

namespace engine {

// The worker is the last member declared, so the mutex, the lists and the flags exist before Work
// starts.
ThreadedHttpTransport::ThreadedHttpTransport(std::string server, HttpTimeouts timeouts)
    : server(std::move(server)), timeouts(timeouts), worker([this] { Work(); }) {}

// A call already under way is not cut short, so the join can outlast Drain by that call's own
// timeouts. Answers not delivered by then are dropped without their callbacks.
ThreadedHttpTransport::~ThreadedHttpTransport() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
    dropAfter = std::chrono::steady_clock::now() + timeouts.Drain;
  }
  wake.notify_all();
  worker.join();
}

void ThreadedHttpTransport::Send(HttpCall call, Done done) {
  {
    std::lock_guard lock(mutex);
    queued.emplace_back(std::move(call), std::move(done));
  }
  wake.notify_all();
}

void ThreadedHttpTransport::Deliver() {
  std::vector<std::pair<HttpAnswer, Done>> ready;
  {
    std::lock_guard lock(mutex);
    ready.swap(answered);
  }
  for (auto& [answer, done] : ready) done(answer);
}

void ThreadedHttpTransport::Work() {
  std::unique_lock lock(mutex);
  while (true) {
    wake.wait(lock, [&] { return stopping || !queued.empty(); });
    // An empty queue here means stopping, as the wait lets nothing else through.
    if (queued.empty() || (stopping && std::chrono::steady_clock::now() > dropAfter)) return;
    auto [call, done] = std::move(queued.front());
    queued.pop_front();
    // Unlocked during the exchange, so that Send and Deliver never wait on the network.
    lock.unlock();
    HttpAnswer answer = Exchange(call);
    lock.lock();
    answered.emplace_back(std::move(answer), std::move(done));
  }
}

HttpAnswer ThreadedHttpTransport::Exchange(const HttpCall& call) const {
  httplib::Client client(server);
  if (!client.is_valid()) return {0, "", "'" + server + "' is not an http or https address"};
  client.set_connection_timeout(timeouts.Connect);
  client.set_read_timeout(timeouts.Read);
  client.set_write_timeout(timeouts.Read);
  client.set_tcp_nodelay(true);
  httplib::Headers headers;
  if (!call.Token.empty()) headers.emplace("Authorization", "Bearer " + call.Token);
  httplib::Result result = call.Method == "POST"  ? client.Post(call.Path.c_str(), headers, call.Body, "application/json")
                           : call.Method == "PUT" ? client.Put(call.Path.c_str(), headers, call.Body, "application/json")
                                                  : client.Get(call.Path.c_str(), headers);
  if (!result) return {0, "", "no answer from " + server + ": " + httplib::to_string(result.error())};
  return {result->status, result->body, ""};
}

}  // namespace engine

extern "C" engine::HttpTransport* towline_http_transport(const char* server) {
  // The caller owns the new transport.
  return new engine::ThreadedHttpTransport(server);
}

// HTTP to the scores server from a browser, through emscripten's fetch: the browser sends the
// request itself and calls back on the page's one thread, where the answers wait for Deliver.
// The page and the server must share an origin (towline-scores --web serves the page), as the
// server sends no CORS headers.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scores/HttpTransport.h"

struct emscripten_fetch_t;

namespace engine {

class FetchHttpTransport : public HttpTransport {
 public:
  explicit FetchHttpTransport(std::string server) : server(std::move(server)) {}

  void Send(HttpCall call, Done done) override;
  void Deliver() override;

 private:
  struct InFlight;
  static void Finished(emscripten_fetch_t* fetch);

  using Answers = std::vector<std::pair<HttpAnswer, Done>>;

  std::string server;
  // Shared with the fetches in flight, so that one ending after the transport went is harmless.
  std::shared_ptr<Answers> answered = std::make_shared<Answers>();
};

}  // namespace engine

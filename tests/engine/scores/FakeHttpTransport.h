// A transport that a test answers: every call is recorded, and at each Deliver the test's
// responder answers the calls sent so far, or holds one back (none), as a slow server would.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/scores/HttpTransport.h"

namespace engine::testing {

class FakeHttpTransport : public HttpTransport {
 public:
  using Responder = std::function<std::optional<HttpAnswer>(const HttpCall&)>;

  // What the test keeps after the service took the transport.
  struct Record {
    std::vector<HttpCall> Sent;
    Responder Respond = [](const HttpCall&) { return std::nullopt; };
  };

  explicit FakeHttpTransport(std::shared_ptr<Record> record) : record(std::move(record)) {}

  void Send(HttpCall call, Done done) override {
    record->Sent.push_back(call);
    waiting.emplace_back(std::move(call), std::move(done));
  }

  void Deliver() override {
    std::vector<std::pair<HttpCall, Done>> now;
    now.swap(waiting);
    for (auto& [call, done] : now) {
      if (auto answer = record->Respond(call)) done(*answer);
      else waiting.emplace_back(std::move(call), std::move(done));
    }
  }

 private:
  std::shared_ptr<Record> record;
  std::vector<std::pair<HttpCall, Done>> waiting;
};

}  // namespace engine::testing

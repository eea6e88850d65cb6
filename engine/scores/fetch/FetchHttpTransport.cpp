/*
 * Runs each call as an emscripten fetch and parks its outcome until the next Deliver. Send moves
 * all that the request points at into one heap InFlight, which travels through the fetch's
 * userData to Finished. Finished turns the fetch into an HttpAnswer in the shared list, and
 * Deliver runs the callbacks from there, so no Done runs inside the browser's callback.
 */
#include "engine/scores/fetch/FetchHttpTransport.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>

namespace engine {

namespace {

// A server that does not answer within this long counts as none.
constexpr unsigned long TIMEOUT_MS = 4000;

}  // namespace

// What a fetch keeps alive until the browser calls back: the body and headers it reads from.
struct FetchHttpTransport::InFlight {
  std::shared_ptr<Answers> answered;
  std::string server;
  HttpCall call;
  Done done;
  std::string authorization;
  std::vector<const char*> headers;
};

std::unique_ptr<HttpTransport> HttpTransport::ForServer(const std::string& server) {
  return std::make_unique<FetchHttpTransport>(server);
}

void FetchHttpTransport::Send(HttpCall call, Done done) {
  auto flight = std::make_unique<InFlight>(InFlight{answered, server, std::move(call), std::move(done), "", {}});
  flight->headers = {"Content-Type", "application/json"};
  if (!flight->call.Token.empty()) {
    flight->authorization = "Bearer " + flight->call.Token;
    // The pointer reads from the InFlight's own string, so authorization must not change after
    // this.
    flight->headers.insert(flight->headers.end(), {"Authorization", flight->authorization.c_str()});
  }
  // Names and values alternate up to this null, so it goes in last.
  flight->headers.push_back(nullptr);

  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  // The attributes were zeroed by the init call, so the byte left over here ends the string.
  std::strncpy(attributes.requestMethod, flight->call.Method.c_str(), sizeof attributes.requestMethod - 1);
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.timeoutMSecs = TIMEOUT_MS;
  attributes.requestHeaders = flight->headers.data();
  if (!flight->call.Body.empty()) {
    attributes.requestData = flight->call.Body.data();
    attributes.requestDataSize = flight->call.Body.size();
  }
  attributes.onsuccess = &Finished;
  attributes.onerror = &Finished;
  std::string url = server + flight->call.Path;
  // Ownership passes to Finished, which both outcomes call.
  attributes.userData = flight.release();
  emscripten_fetch(&attributes, url.c_str());
}

void FetchHttpTransport::Finished(emscripten_fetch_t* fetch) {
  std::unique_ptr<InFlight> flight(static_cast<InFlight*>(fetch->userData));
  HttpAnswer answer;
  answer.Status = fetch->status;
  if (fetch->data) answer.Body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  // An error status such as 404 is still an answer: it keeps its body and leaves Failure empty.
  if (answer.Status == 0) answer.Failure = "no answer from " + flight->server;
  // Closing frees the fetch's data, so the body is copied first.
  emscripten_fetch_close(fetch);
  flight->answered->emplace_back(std::move(answer), std::move(flight->done));
}

void FetchHttpTransport::Deliver() {
  Answers ready;
  // Swapped out first, so that a callback cannot grow the list being walked.
  ready.swap(*answered);
  for (auto& [answer, done] : ready) done(answer);
}

}  // namespace engine

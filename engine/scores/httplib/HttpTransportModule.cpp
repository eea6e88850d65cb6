// The desktop's HttpTransport::ForServer: a ThreadedHttpTransport from its module, loaded when
// the first server is configured. Without the module every call fails as with no server.
#include <utility>
#include <vector>

#include "engine/core/ModuleLoader.h"
#include "engine/scores/httplib/ThreadedHttpTransport.h"

namespace engine {

namespace {

class NoHttpTransport : public HttpTransport {
 public:
  void Send(HttpCall, Done done) override { failed.push_back(std::move(done)); }
  void Deliver() override {
    auto due = std::move(failed);
    failed.clear();
    for (auto& done : due) done({0, "", "no HTTP client (its module cannot be loaded)"});
  }

 private:
  std::vector<Done> failed;
};

}  // namespace

std::unique_ptr<HttpTransport> HttpTransport::ForServer(const std::string& server) {
  using Entry = HttpTransport* (*)(const char*);
  static const auto entry =
      reinterpret_cast<Entry>(ModuleLoader::Entry(ThreadedHttpTransport::MODULE, ThreadedHttpTransport::ENTRY));
  if (!entry) return std::make_unique<NoHttpTransport>();
  return std::unique_ptr<HttpTransport>(entry(server.c_str()));
}

}  // namespace engine

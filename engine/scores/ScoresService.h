// The game's exchange with the scores server of engine/scores/ScoresApi.h: the top list, a
// device's record and nickname, and saves. Requests leave through an HttpTransport (off the
// frame thread), answers come back at the start of a frame, and each request's ScoresReply
// is filled there. Without a configured server every request fails at once and nothing is
// sent anywhere.
//
// A device registers on its first save; the server's token for it is kept in the data folder
// (scores-tokens.json, readable by the user alone), one per server. A save that got no answer
// (or a busy or failing server) is kept and sent once more with the next request; a newer
// save replaces it, and a second failure drops it, so nothing is retried in a loop. A
// refusal (a bad name, another device's id) is logged and dropped.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/scores/HttpTransport.h"
#include "engine/scores/ScoreRecord.h"
#include "engine/scores/ScoresReply.h"

namespace engine {

class ScoresService : public EngineSystem {
 public:
  static constexpr SystemOrder ORDER = SystemOrder::Scores;

  static constexpr const char* TOKEN_FILE = "scores-tokens.json";

  // The running engine's.
  static ScoresService& Get();

  ScoresService();
  ~ScoresService() override;

  // The server's address ("http://127.0.0.1:8080"); empty for none. Opens a transport to it,
  // in place of any earlier one, unless one was given with UseTransport.
  void Configure(const std::string& server);
  bool IsConfigured() const { return !server.empty(); }
  const std::string& Server() const { return server; }
  // Sends through `transport` from now on (a browser's fetch, or a test's).
  void UseTransport(std::unique_ptr<HttpTransport> replacement);

  ScoresReply<ScoreTop>::Handle FetchTop();
  // Status 404 when the server knows no such device.
  ScoresReply<ScoreRecord>::Handle FetchRecord(const std::string& device);
  // The nickname the server holds for the device; empty when it holds none.
  ScoresReply<std::string>::Handle FetchNickname(const std::string& device);
  // Saves the level and, unless empty, the nickname; the device's record afterwards.
  ScoresReply<ScoreRecord>::Handle Save(const std::string& device, int score, const std::string& name);

  void BeginFrame() override;

 private:
  struct PendingSave {
    std::string Device;
    int Score = 0;
    std::string Name;
    ScoresReply<ScoreRecord>::Handle Reply;
    bool Retried = false;
  };

  template <class T>
  typename ScoresReply<T>::Handle Request(HttpCall call, T (*read)(const std::string& body));
  void SendSave(PendingSave save);
  void Register(PendingSave save);
  void Saved(PendingSave save, const HttpAnswer& answer);
  void Keep(PendingSave save, const std::string& why);
  void RetryKept();
  void ReadTokens();
  void WriteTokens() const;

  std::filesystem::path tokenFile;
  std::string server;
  std::unique_ptr<HttpTransport> transport;
  // A transport given with UseTransport stays through later Configure calls.
  bool injected = false;
  // Device → token, for this server.
  std::map<std::string, std::string> tokens;
  std::optional<PendingSave> kept;
};

}  // namespace engine

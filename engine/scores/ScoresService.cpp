/*
 * Exchanges scores with a server and reports each outcome through a shared reply that the caller
 * polls. Requests go to the transport, and BeginFrame has it run the callbacks that fill the
 * replies. A save needs a token for its device: without one it goes through Register, which stores
 * the token and returns to SendSave. A save that fails in a way worth retrying is kept and sent
 * once more with the next read request, unless a newer save replaces it. Tokens outlast the run in
 * a file that groups them by server.
 */
#include "engine/scores/ScoresService.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scores/ScoresApi.h"

namespace engine {

namespace {

using nlohmann::json;

// With exceptions off, malformed text gives a discarded value: is_object() is false for it and
// at() throws, so the readers below reject it like any body of the wrong shape.
json Parse(const std::string& body) { return json::parse(body, nullptr, false); }

// A record of the server's; throws json's errors on a body of another shape.
ScoreRecord ReadRecord(const json& record) {
  return {record.at("device").get<std::string>(), record.at("name").get<std::string>(), record.at("score").get<int>(),
          record.at("place").get<int>()};
}

ScoreRecord RecordOf(const std::string& body) { return ReadRecord(Parse(body)); }

ScoreTop TopOf(const std::string& body) {
  json answer = Parse(body);
  ScoreTop top{answer.at("players").get<int>(), {}};
  // One malformed record throws out of the loop, so the caller gets no list rather than a partial
  // one.
  for (const json& record : answer.at("top")) top.Top.push_back(ReadRecord(record));
  return top;
}

std::string NameOf(const std::string& body) { return Parse(body).at("name").get<std::string>(); }

// Worth sending again later: no answer, or a server too busy or failing to take it now.
bool Passing(int status) { return status == 0 || status == 429 || status >= 500; }

// Copes with bodies that are not the server's JSON: a 502 with an HTML page gives "status 502: no
// message".
std::string Reason(const HttpAnswer& answer) {
  if (answer.Status == 0) return answer.Failure;
  json body = Parse(answer.Body);
  std::string message = body.is_object() && body.contains("message") && body["message"].is_string()
                            ? body["message"].get<std::string>()
                            : "no message";
  return "status " + std::to_string(answer.Status) + ": " + message;
}

}  // namespace

ScoresService& ScoresService::Get() { return Engine::Get().GetSystem<ScoresService>(); }

ScoresService::ScoresService() : tokenFile(Engine::Get().Settings().dataDir / TOKEN_FILE) {}

ScoresService::~ScoresService() = default;

void ScoresService::Configure(const std::string& address) {
  server = address;
  // A save kept for the previous server must not go to the new one.
  kept.reset();
  if (!injected) transport = IsConfigured() ? HttpTransport::ForServer(server) : nullptr;
  ReadTokens();
  if (IsConfigured()) Log::Info("Scores: the leaderboard's server is " + server);
}

void ScoresService::UseTransport(std::unique_ptr<HttpTransport> replacement) {
  transport = std::move(replacement);
  // Makes later Configure calls leave this transport in place.
  injected = true;
}

void ScoresService::BeginFrame() {
  if (transport) transport->Deliver();
}

template <class T>
typename ScoresReply<T>::Handle ScoresService::Request(HttpCall call, T (*read)(const std::string& body)) {
  auto reply = std::make_shared<ScoresReply<T>>();
  if (!IsConfigured()) {
    // Done without a Value, so a routine waiting on the reply goes on instead of waiting forever.
    reply->Done = true;
    return reply;
  }
  // A kept save travels with read requests only; Save discards it instead. If its device has no
  // token, only the registration goes out ahead of this request, and the score follows once that
  // is answered.
  RetryKept();
  // Copied first because the call is moved into Send, while the callback still needs the path for
  // its warnings.
  std::string path = call.Path;
  transport->Send(std::move(call), [reply, read, path](const HttpAnswer& answer) {
    reply->Status = answer.Status;
    reply->Done = true;
    if (answer.Status != 200) {
      // A 404 is left out of the log; the caller can tell it by Status, with Value empty.
      if (answer.Status != 404) Log::Warning("Scores: " + path + " failed, " + Reason(answer));
      return;
    }
    try {
      reply->Value = read(answer.Body);
    } catch (const std::exception& e) {
      Log::Warning("Scores: " + path + " answered what is not a board: " + e.what());
    }
  });
  return reply;
}

ScoresReply<ScoreTop>::Handle ScoresService::FetchTop() { return Request<ScoreTop>({"GET", ScoresApi::TOP, "", ""}, &TopOf); }

ScoresReply<ScoreRecord>::Handle ScoresService::FetchRecord(const std::string& device) {
  return Request<ScoreRecord>({"GET", ScoresApi::DevicePath(device), "", ""}, &RecordOf);
}

ScoresReply<std::string>::Handle ScoresService::FetchNickname(const std::string& device) {
  return Request<std::string>({"GET", ScoresApi::NamePath(device), "", ""}, &NameOf);
}

ScoresReply<ScoreRecord>::Handle ScoresService::Save(const std::string& device, int score, const std::string& name) {
  auto reply = std::make_shared<ScoresReply<ScoreRecord>>();
  if (!IsConfigured() || !ScoresApi::IsDeviceId(device)) {
    reply->Done = true;
    return reply;
  }
  // This save carries the newest level and name: a kept one has nothing more to say.
  kept.reset();
  SendSave({device, score, name, reply, false});
  return reply;
}

void ScoresService::SendSave(PendingSave save) {
  auto token = tokens.find(save.Device);
  if (token == tokens.end()) {
    Register(std::move(save));
    return;
  }
  json body = {{"score", save.Score}};
  // An empty name is left out of the body rather than sent as an empty string.
  if (!save.Name.empty()) body["name"] = save.Name;
  // The replace handler puts U+FFFD where the name holds invalid UTF-8; the default handler would
  // throw.
  HttpCall call{"PUT", ScoresApi::ScorePath(save.Device), body.dump(-1, ' ', false, json::error_handler_t::replace),
                token->second};
  transport->Send(std::move(call), [this, save](const HttpAnswer& answer) { Saved(save, answer); });
}

void ScoresService::Register(PendingSave save) {
  HttpCall call{"POST", ScoresApi::DEVICES, json{{"device", save.Device}}.dump(), ""};
  transport->Send(std::move(call), [this, save](const HttpAnswer& answer) {
    json body = Parse(answer.Body);
    if (answer.Status == 201 && body.is_object() && body.value("token", "") != "") {
      // The token must be in the map before SendSave looks for it, or the save would register
      // again.
      tokens[save.Device] = body["token"].get<std::string>();
      WriteTokens();
      SendSave(save);
    } else if (answer.Status == 409) {
      Log::Warning("Scores: " + server + " knows this device under a token this game does not hold; "
                   "the level stays local");
      save.Reply->Status = answer.Status;
      save.Reply->Done = true;
    } else {
      // Any other answer, including a 201 whose token is missing or empty, counts as a failed save
      // and uses up its one retry.
      Keep(save, Reason(answer));
    }
  });
}

void ScoresService::Saved(PendingSave save, const HttpAnswer& answer) {
  if (answer.Status == 200) {
    save.Reply->Status = answer.Status;
    save.Reply->Done = true;
    // A 200 settles the save even when its record cannot be read: Value stays empty and nothing is
    // sent again.
    try {
      save.Reply->Value = RecordOf(answer.Body);
      Log::Info("Scores: saved level " + std::to_string(save.Score) + ", place " +
                std::to_string(save.Reply->Value->Place));
    } catch (const std::exception& e) {
      Log::Warning(std::string("Scores: the save's answer is not a record: ") + e.what());
    }
    return;
  }
  if (answer.Status == 401) {
    // The server no longer knows the token (a new board): the next save registers again.
    tokens.erase(save.Device);
    WriteTokens();
  }
  // A 401 is retried although it is a refusal: with the token erased, the second attempt registers
  // first. Other refusals, such as 400, would only repeat and end here.
  if (Passing(answer.Status) || answer.Status == 401) {
    Keep(save, Reason(answer));
    return;
  }
  Log::Warning("Scores: the save of level " + std::to_string(save.Score) + " was refused, " + Reason(answer));
  save.Reply->Status = answer.Status;
  save.Reply->Done = true;
}

void ScoresService::Keep(PendingSave save, const std::string& why) {
  // The caller's wait ends at the first failure, without a Value; the retry goes on without it.
  save.Reply->Done = true;
  if (save.Retried) {
    Log::Warning("Scores: the save of level " + std::to_string(save.Score) + " failed again (" + why + "); dropped");
    return;
  }
  Log::Warning("Scores: the save of level " + std::to_string(save.Score) + " failed (" + why +
               "); it goes once more with the next request");
  save.Retried = true;
  kept = std::move(save);
}

void ScoresService::RetryKept() {
  if (!kept) return;
  PendingSave again = std::move(*kept);
  kept.reset();
  // The old reply was already reported as done, so the retry fills a fresh one that no caller
  // holds. Retried stays true, so a second failure drops the save.
  again.Reply = std::make_shared<ScoresReply<ScoreRecord>>();
  SendSave(std::move(again));
}

void ScoresService::ReadTokens() {
  // Cleared before any early return, so tokens of the previous server are never sent to another.
  tokens.clear();
  std::ifstream in(tokenFile);
  if (!in) return;
  json all = json::parse(in, nullptr, false);
  if (!all.is_object()) {
    Log::Warning("Scores: " + tokenFile.string() + " is not a token file; this server's saves register anew");
    return;
  }
  // The file maps each server address to an object of device and token pairs; only this server's
  // part is loaded.
  auto mine = all.find(server);
  if (mine == all.end() || !mine->is_object()) return;
  for (auto& [device, token] : mine->items())
    if (token.is_string()) tokens[device] = token.get<std::string>();
}

void ScoresService::WriteTokens() const {
  std::ifstream in(tokenFile);
  // The file is read again so that other servers' tokens survive; only this server's entry is
  // replaced. A missing or malformed file starts from an empty object.
  json all = in ? json::parse(in, nullptr, false) : json::object();
  if (!all.is_object()) all = json::object();
  all[server] = tokens;
  std::filesystem::path written = tokenFile;
  // Written beside the real file and renamed over it, so a failed write leaves the old tokens in
  // place.
  written += ".new";
  std::error_code error;
  std::filesystem::create_directories(tokenFile.parent_path(), error);
  {
    std::ofstream out(written, std::ios::trunc);
    // Access is narrowed to the owner while the file is still empty, before the tokens go in.
    std::filesystem::permissions(written, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 error);
    out << all.dump(2) << '\n';
    if (!out.flush()) {
      Log::Warning("Scores: the token cannot be written to " + written.string() + "; it lasts until the game quits");
      return;
    }
  }
  std::filesystem::rename(written, tokenFile, error);
  if (error) Log::Warning("Scores: " + tokenFile.string() + " cannot be replaced: " + error.message());
}

}  // namespace engine

/*
 * Turns HTTP requests into calls on the score board, and its results and refusals into JSON
 * answers. The constructor sets up limits, hooks and routes; Bind must succeed before Serve, which
 * blocks until Stop. A request first meets the pre-routing hook, which stamps its start and asks
 * the address limiter; a route handler then checks the input and calls the board. An ApiError
 * keeps its own status, other exceptions become a 503, and the logger runs last. Handlers run on
 * several pool threads at once, hence the mutex around the log and the start time kept per thread.
 */
#include "server/ScoresServer.h"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "engine/scores/ScoresApi.h"
#include "server/ApiError.h"

namespace scores {

namespace {

using nlohmann::json;
using Api = engine::ScoresApi;
using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

// When the request on this thread came in; the logger runs on the same thread after the
// answer. Unset for a request refused before routing (a malformed request line).
thread_local std::optional<std::chrono::steady_clock::time_point> requestStart;

// The replace handler puts U+FFFD where a string is not valid UTF-8; the default one would throw
// here, even while an error is being answered.
void Answer(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

void AnswerError(httplib::Response& res, int status, const std::string& code, const std::string& message) {
  Answer(res, status, {{"error", code}, {"message", message}});
}

// The answers the library makes by itself, as codes and messages of this interface.
std::pair<std::string, std::string> LibraryError(int status) {
  switch (status) {
    case 400: return {"bad_request", "the request is not well-formed HTTP"};
    case 404: return {"not_found", "no such path or method"};
    case 413: return {"body_too_large", "the body is over the size limit"};
    case 414: return {"path_too_long", "the path is over the size limit"};
    default: return {"error", "the request failed"};
  }
}

// With exceptions switched off, a parse failure comes back as a discarded value. Arrays and bare
// numbers are refused as well, so callers can look fields up by key.
json Body(const httplib::Request& req) {
  json body = json::parse(req.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) throw ApiError(400, "bad_json", "the body is not a JSON object");
  return body;
}

// The error code is built from the field: a missing "device" gives "bad_device". An empty string
// passes here.
std::string TextField(const json& body, const std::string& field) {
  auto found = body.find(field);
  if (found == body.end() || !found->is_string()) throw ApiError(400, "bad_" + field, field + " is not a string");
  return found->get<std::string>();
}

// The parser keeps a non-negative literal as unsigned, so the upper bound is compared as uint64_t:
// 2^63 converted to int64_t first would wrap below the limit. 5.0 is a floating value and is
// refused.
int64_t ScoreField(const json& body) {
  auto found = body.find("score");
  bool fits = found != body.end() &&
              (found->is_number_integer() && (!found->is_number_unsigned() || found->get<uint64_t>() <= uint64_t(Api::MAX_SCORE)));
  if (!fits) throw ApiError(400, "bad_score", "score is not a whole number from 0 to " + std::to_string(Api::MAX_SCORE));
  return found->get<int64_t>();
}

std::string BearerToken(const httplib::Request& req) {
  static const std::string PREFIX = "Bearer ";
  std::string header = req.get_header_value("Authorization");
  return header.rfind(PREFIX, 0) == 0 ? header.substr(PREFIX.size()) : "";
}

json RecordJson(const PlayerRecord& record) {
  return {{"device", record.Device}, {"name", record.Name}, {"score", record.Score}, {"place", record.Place}};
}

// gmtime_r fills a local tm; gmtime would share one buffer between the pool's threads.
std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::ostringstream text;
  text << std::put_time(&utc, "%Y-%m-%dT%H:%M:%SZ");
  return text.str();
}

}  // namespace

// The limiters read this->settings because the parameter has been moved from by then. That depends
// on settings being declared before them in the class.
ScoresServer::ScoresServer(ScoreBoard& board, ServerSettings settings, std::ostream& log)
    : board(board),
      settings(std::move(settings)),
      log(log),
      addresses(this->settings.AddressRate, this->settings.AddressBurst),
      devices(this->settings.DeviceRate, this->settings.DeviceBurst),
      http(std::make_unique<httplib::Server>()) {
  Route();
}

// Defined here because the header only forward-declares httplib::Server, and unique_ptr needs the
// whole type to delete it.
ScoresServer::~ScoresServer() = default;

bool ScoresServer::Bind() {
  if (settings.Port == 0) {
    port = http->bind_to_any_port(settings.Host.c_str());
    return port > 0;
  }
  port = settings.Port;
  return http->bind_to_port(settings.Host.c_str(), port);
}

void ScoresServer::Serve() { http->listen_after_bind(); }

void ScoresServer::Stop() { http->stop(); }

void ScoresServer::LogRequest(const std::string& line) {
  std::lock_guard lock(logMutex);
  log << line << std::endl;
}

void ScoresServer::Route() {
  // A pool without workers would answer nothing, so there is at least one. The factory runs when
  // listening starts, after this local is gone, and so copies it.
  int threads = std::max(settings.Threads, 1);
  http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  http->set_payload_max_length(settings.MaxBodyBytes);
  // An answer goes out as headers and body: without this, Nagle's algorithm holds the body
  // for the client's delayed acknowledgement, 40 ms on a keep-alive connection.
  http->set_tcp_nodelay(true);
  // A game or a proxy keeps its connection for many requests; the library's default is 5.
  http->set_keep_alive_max_count(1000);
  // The library looks for a mounted file before it tries the GET routes, but after the pre-routing
  // hook, so files count against the address limit too.
  if (!settings.WebDir.empty()) http->set_mount_point("/", settings.WebDir.string());

  http->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    requestStart = std::chrono::steady_clock::now();
    // The health path is tested first and never reaches the limiter, so probes are not refused.
    // Unhandled lets routing go on.
    if (req.path == Api::HEALTH || addresses.Allow(req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
    res.set_header("Retry-After", "1");
    AnswerError(res, 429, "rate_limited", "too many requests from this address; try again in a second");
    return httplib::Server::HandlerResponse::Handled;
  });
  // Answers the library makes itself (no such path, a body over the limit) get a JSON body too.
  http->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    // The library calls this for every status from 400 up, including the answers made by the
    // handlers here; those already have a body and must keep it.
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    auto [code, message] = LibraryError(res.status);
    AnswerError(res, res.status, code, message);
    return httplib::Server::HandlerResponse::Handled;
  }));
  // Rethrowing is the way to get at the exception's text. That text goes to the log only; the
  // client gets a fixed message.
  http->set_exception_handler([this](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
    std::string what = "unknown error";
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    LogRequest(Timestamp() + " error: " + what);
    AnswerError(res, 503, "storage_unavailable", "the board cannot be read or written now");
  });
  http->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    std::ostringstream line;
    line << Timestamp() << ' ' << req.remote_addr << ' ' << req.method << ' ' << req.path << ' ' << res.status;
    if (requestStart) {
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *requestStart).count();
      line << ' ' << std::fixed << std::setprecision(2) << ms << "ms";
    }
    // The thread goes on to other requests: a start left here would give a later request, refused
    // before routing, a false latency.
    requestStart.reset();
    LogRequest(line.str());
  });

  // Refusals of the board become their error answers; anything else goes to the exception
  // handler above as a 503.
  auto guarded = [](Handler handler) {
    return [handler](const httplib::Request& req, httplib::Response& res) {
      try {
        handler(req, res);
      } catch (const ApiError& refused) {
        AnswerError(res, refused.Status, refused.Code, refused.what());
      }
    };
  };

  // Check runs before the answer is written and is not guarded: when it throws, the exception
  // handler answers 503 instead of "ok".
  http->Get(Api::HEALTH, [this](const httplib::Request&, httplib::Response& res) {
    board.Store().Check();
    Answer(res, 200, {{"status", "ok"}, {"storage", board.Store().Engine()}});
  });
  http->Post(Api::DEVICES, guarded([this](const httplib::Request& req, httplib::Response& res) {
    std::string device = TextField(Body(req), "device");
    std::string token = board.Register(device);
    Answer(res, 201, {{"device", device}, {"token", token}});
  }));
  http->Put(R"(/v1/devices/([^/]+)/score)", guarded([this](const httplib::Request& req, httplib::Response& res) {
    std::string device = req.matches[1];
    // The order matters: a request refused by Authorize uses none of the device's allowance, while
    // a save with a malformed body does, as the body is parsed after the limit.
    board.Authorize(device, BearerToken(req));
    if (!devices.Allow(device)) throw ApiError(429, "rate_limited", "too many saves from this device");
    json body = Body(req);
    std::optional<std::string> name;
    // Without a name the optional stays empty; a name that is present but not a string, null
    // included, is a 400. Both fields are checked before Save runs.
    if (body.contains("name")) name = TextField(body, "name");
    Answer(res, 200, RecordJson(board.Save(device, ScoreField(body), name)));
  }));
  // The pattern must match the whole path and its group stops at a slash, so this route does not
  // catch the /name path below.
  http->Get(R"(/v1/devices/([^/]+))", guarded([this](const httplib::Request& req, httplib::Response& res) {
    Answer(res, 200, RecordJson(board.Record(req.matches[1])));
  }));
  http->Get(R"(/v1/devices/([^/]+)/name)", guarded([this](const httplib::Request& req, httplib::Response& res) {
    std::string device = req.matches[1];
    Answer(res, 200, {{"device", device}, {"name", board.Nickname(device)}});
  }));
  http->Get(Api::TOP, guarded([this](const httplib::Request&, httplib::Response& res) {
    // Starts as an array so that an empty board gives [] and not null.
    json top = json::array();
    for (const PlayerRecord& record : board.Top(Api::TOP_COUNT)) top.push_back(RecordJson(record));
    Answer(res, 200, {{"players", board.Players()}, {"top", top}});
  }));
}

}  // namespace scores

// The game's side of the scores exchange, on a transport the test answers: nothing without a
// server, registration before the first save with the token kept in the data folder, a
// failed save sent once more and no more, and refusals dropped.
#include "engine/scores/ScoresService.h"

#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/EngineFixture.h"
#include "engine/scores/FakeHttpTransport.h"

namespace engine {
namespace {

using nlohmann::json;
using testing::FakeHttpTransport;

// Runs the scores service frame by frame against a fake transport and checks which calls leave it
// and what becomes of the answers. A test sets a responder with `Answer`, makes a request, steps
// some frames so that answers are delivered, then looks at the request's result and at the
// recorded calls. The record is shared between the test and the transport, so it stays readable
// after the service has taken the transport. Tests count calls by method, because a registration
// may go out before a save.
constexpr const char* SERVER = "http://127.0.0.1:9";
const std::string RECORD = R"({"device": "dev", "name": "Kim", "score": 3, "place": 2})";

class ScoresServiceTest : public testing::EngineFixture {
 protected:
  // `record` is declared further down but is already set here: member initializers run before the
  // constructor's body.
  ScoresServiceTest() { Connect(Service()); }

  ScoresService& Service() { return ScoresService::Get(); }
  // Each service gets a transport of its own on the same record, so calls of a second service are
  // counted with those of the first.
  void Connect(ScoresService& service) {
    service.UseTransport(std::make_unique<FakeHttpTransport>(record));
    service.Configure(SERVER);
  }
  // The server answers `status` and `body` to calls of `method`, and registers every device.
  void Answer(const std::string& method, int status, const std::string& body = "") {
    // Captures copies, since the responder is called long after `Answer` has returned. POST is
    // tested first, so registration succeeds whatever the test asks for; methods not named get 200
    // and a record. Status 0 stands for no answer at all and carries an error text.
    record->Respond = [=](const HttpCall& call) -> std::optional<HttpAnswer> {
      if (call.Method == "POST") return HttpAnswer{201, R"({"device": "dev", "token": "t1"})", ""};
      if (call.Method == method) return HttpAnswer{status, body, status ? "" : "connection refused"};
      return HttpAnswer{200, RECORD, ""};
    };
  }
  int Sent(const std::string& method) const {
    int count = 0;
    for (const HttpCall& call : record->Sent) count += call.Method == method ? 1 : 0;
    return count;
  }

  std::shared_ptr<FakeHttpTransport::Record> record = std::make_shared<FakeHttpTransport::Record>();
};

TEST_F(ScoresServiceTest, WithoutAServerEveryRequestEndsAtOnceAndNothingIsSent) {
  Service().Configure("");
  auto top = Service().FetchTop();
  auto saved = Service().Save("dev", 3, "Kim");
  // Checked before any frame has run: the requests are finished on return, without a value.
  EXPECT_TRUE(top->Done && saved->Done);
  EXPECT_FALSE(top->Value || saved->Value);
  Step(3);
  EXPECT_TRUE(record->Sent.empty());
}

// The save needs a token, so the POST goes first and the PUT follows with the "t1" it was given.
// That takes more than one frame.
TEST_F(ScoresServiceTest, TheFirstSaveRegistersAndTheTokenStaysWithThePlayersData) {
  Answer("PUT", 200, RECORD);
  auto saved = Service().Save("dev", 3, "Kim");
  Step(3);
  ASSERT_TRUE(saved->Done && saved->Value);
  EXPECT_EQ(saved->Value->Place, 2);
  ASSERT_EQ(record->Sent.size(), 2u);
  EXPECT_EQ(record->Sent[0].Method, "POST");
  EXPECT_EQ(json::parse(record->Sent[1].Body), (json{{"score", 3}, {"name", "Kim"}}));
  EXPECT_EQ(record->Sent[1].Token, "t1");

  std::filesystem::path file = dataDir / ScoresService::TOKEN_FILE;
  // Tokens are kept per server and then per device, so one server's token is not sent to another.
  EXPECT_EQ(json::parse(std::ifstream(file)), (json{{SERVER, {{"dev", "t1"}}}}));
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  // The mask leaves only the permission bits; 0600 is reading and writing for the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "the token is the user's alone";

  // The next run of the game reads it back and registers no more.
  ScoresService later;
  // A new service has nothing in memory, so its token can only come from the file. It sends the
  // PUT after a single `BeginFrame`, with no registration in between.
  Connect(later);
  later.Save("dev", 4, "");
  later.BeginFrame();
  EXPECT_EQ(Sent("POST"), 1);
  EXPECT_EQ(record->Sent.back().Token, "t1");
  EXPECT_EQ(json::parse(record->Sent.back().Body), (json{{"score", 4}})) << "no name, no name field";
}

// No connection, 503 and 429 are passing troubles, so the save is kept for one more try. The PUT
// count goes 1 after the save, still 1 after 30 idle frames, 2 with the next request, and stays 2
// after two more. The second failure also leaves nothing behind for the next status in the loop.
TEST_F(ScoresServiceTest, AFailedSaveGoesOnceMoreWithTheNextRequestAndThenNoMore) {
  for (int status : {0, 503, 429}) {
    SCOPED_TRACE(status);
    record->Sent.clear();
    Answer("PUT", status);
    Service().Save("dev", 3, "Kim");
    Step(3);
    EXPECT_EQ(Sent("PUT"), 1);
    Step(30);
    EXPECT_EQ(Sent("PUT"), 1) << "nothing is retried on its own";
    Service().FetchTop();
    Step(3);
    EXPECT_EQ(Sent("PUT"), 2) << "sent again with the next request";
    Service().FetchTop();
    Service().FetchTop();
    Step(3);
    EXPECT_EQ(Sent("PUT"), 2) << "and dropped after its second failure";
  }
}

TEST_F(ScoresServiceTest, ANewerSaveReplacesAKeptOne) {
  Answer("PUT", 0);
  Service().Save("dev", 3, "Kim");
  Step(3);
  Answer("PUT", 200, RECORD);
  Service().Save("dev", 4, "Kim");
  Service().FetchTop();
  Step(3);
  ASSERT_EQ(Sent("PUT"), 2) << "the newer save, and no retry of the older one";
  // Index 2 because the registration and the failed save came before it.
  EXPECT_EQ(json::parse(record->Sent[2].Body)["score"], 4);
}

// Unlike other refusals, a 401 keeps the save. The next request then sends POST and PUT again,
// which makes two of each.
TEST_F(ScoresServiceTest, ATokenTheServerNoLongerKnowsIsForgottenAndTheRetryRegistersAgain) {
  Answer("PUT", 401, R"({"error": "wrong_token", "message": "the token is not one this server gave out"})");
  Service().Save("dev", 3, "Kim");
  Step(3);
  Answer("PUT", 200, RECORD);
  Service().FetchTop();
  Step(4);
  EXPECT_EQ(Sent("POST"), 2);
  EXPECT_EQ(Sent("PUT"), 2);
}

TEST_F(ScoresServiceTest, ARefusedSaveIsLoggedAndNotSentAgain) {
  for (int status : {400, 403, 422}) {
    SCOPED_TRACE(status);
    record->Sent.clear();
    // Cleared in each round, so the entry found below belongs to this status and not to the one
    // before.
    Log::ClearMemory();
    Answer("PUT", status, R"({"error": "bad_name", "message": "no"})");
    auto saved = Service().Save("dev", 3, "Kim");
    Step(3);
    EXPECT_TRUE(saved->Done);
    EXPECT_EQ(saved->Status, status);
    Service().FetchTop();
    Step(3);
    EXPECT_EQ(Sent("PUT"), 1);
    bool logged = false;
    for (const auto& entry : Log::Entries()) logged |= entry.text.find("was refused") != std::string::npos;
    EXPECT_TRUE(logged);
  }
}

}  // namespace
}  // namespace engine

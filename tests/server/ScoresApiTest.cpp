// The scores server's interface over HTTP, the same cases against both stores: registration,
// saves, the top list's order with ties, a place beyond the top 50, nicknames, the ban, the
// limits, and every bad request refused with its error and no change to the board.
#include <gtest/gtest.h>

#include <regex>

#include "engine/scores/ScoresApi.h"
#include "server/ApiError.h"
#include "server/DeviceToken.h"
#include "tests/server/BoardServer.h"

namespace scores::testing {
namespace {

using nlohmann::json;
using Api = engine::ScoresApi;

// Runs each case against a server of its own: gtest builds a new fixture, and with it a new
// `server`, for every test and every store name. The helpers go over HTTP, while Store() and
// Board() let a case reach behind the interface.
class ScoresApiTest : public ::testing::TestWithParam<std::string> {
 protected:
  // GetParam() is already set when the constructor runs, so it can choose the store here.
  explicit ScoresApiTest(BoardRules rules = {}, ServerSettings settings = Unlimited())
      : server(GetParam(), std::move(rules), settings) {}

  // The rate limits have a test of their own.
  static ServerSettings Unlimited() {
    ServerSettings settings;
    // A rate of 0 means no limit. The bad-request case needs that: its 23 entries make four calls
    // each, 92 in a row from one address.
    settings.AddressRate = settings.DeviceRate = 0;
    return settings;
  }

  std::string Register(const std::string& device) {
    Answer answer = server.Call("POST", Api::DEVICES, json{{"device", device}}.dump());
    // EXPECT and not ASSERT, which would need a function returning void. After a refused
    // registration the token comes back empty.
    EXPECT_EQ(answer.Status, 201) << answer.Body;
    return answer.Body.value("token", "");
  }
  Answer Save(const std::string& device, const std::string& token, json body) {
    return server.Call("PUT", Api::ScorePath(device), body.dump(), token);
  }
  json Record(const std::string& device) { return server.Call("GET", Api::DevicePath(device)).Body; }
  json Top() { return server.Call("GET", Api::TOP).Body; }
  // The board as every reader sees it: the top list and the records of "me" and "you".
  json Snapshot() { return {{"top", Top()}, {"me", Record("me")}, {"you", Record("you")}}; }

  BoardServer server;
};

TEST_P(ScoresApiTest, ADeviceRegistersOnceSavesItsBestAndReadsItBack) {
  Answer health = server.Call("GET", Api::HEALTH);
  EXPECT_EQ(health.Status, 200);
  // The storage reported must equal the test's parameter, which shows that the case really runs on
  // that store.
  EXPECT_EQ(health.Body, (json{{"status", "ok"}, {"storage", GetParam()}}));

  std::string token = Register("dev-a");
  // regex_match must cover the whole text, so only exactly 64 lowercase hex digits pass.
  EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{64}"))) << token;
  EXPECT_FALSE(server.Store().DeviceOfToken(token)) << "the store keeps the token's hash, not the token";
  EXPECT_EQ(server.Store().DeviceOfToken(DeviceToken::Hash(token)), "dev-a");
  EXPECT_EQ(server.Call("POST", Api::DEVICES, R"({"device": "dev-a"})").Body["error"], "device_registered");

  // With nobody on the board yet, the place after everyone is 0 + 1 = 1.
  EXPECT_EQ(Record("dev-a"), (json{{"device", "dev-a"}, {"name", ""}, {"score", 0}, {"place", 1}}))
      << "registered without a save: after everyone on the board";
  Answer saved = Save("dev-a", token, {{"score", 1}, {"name", "Ann"}});
  EXPECT_EQ(saved.Status, 200);
  EXPECT_EQ(saved.Body, (json{{"device", "dev-a"}, {"name", "Ann"}, {"score", 1}, {"place", 1}}));
  EXPECT_EQ(Save("dev-a", token, {{"score", 2}}).Body["score"], 2);

  // A lower score keeps the best; a new name is taken with it.
  EXPECT_EQ(Save("dev-a", token, {{"score", 0}, {"name", "Anna Lee"}}).Body["score"], 2);
  EXPECT_EQ(server.Call("GET", Api::NamePath("dev-a")).Body, (json{{"device", "dev-a"}, {"name", "Anna Lee"}}));
  EXPECT_EQ(Top(), (json{{"players", 1}, {"top", {Record("dev-a")}}}));
}

TEST_P(ScoresApiTest, TheTopListIsBestFirstEarlierFirstAtEqualScoresAndAPlaceCountsTheWholeBoard) {
  // Seventy players in pairs of equal scores, 100 down to 66; the earlier of a pair leads.
  std::vector<ImportedPlayer> seeded;
  // Integer division makes the pairs: p0 and p1 get 100, p2 and p3 get 99, p68 and p69 get 66.
  for (int i = 0; i < 70; ++i) seeded.push_back({"p" + std::to_string(i), "P" + std::to_string(i), 100 - i / 2});
  // Seeding writes to the store directly, because over HTTP a new device could not jump to a score
  // such as 100. Among equal scores the order of the vector decides who was earlier.
  server.Store().Import(seeded, 0);
  std::string first = Register("tie-first");
  std::string second = Register("tie-second");
  // All 70 seeded players are ahead with 66 or more, so the first newcomer is 71st. Equal scores
  // do not share a place.
  EXPECT_EQ(Save("tie-first", first, {{"score", 1}}).Body["place"], 71);
  EXPECT_EQ(Save("tie-second", second, {{"score", 1}}).Body["place"], 72) << "reached the same score later";
  EXPECT_EQ(Record("tie-first")["place"], 71);

  json top = Top();
  EXPECT_EQ(top["players"], 72);
  // ASSERT, because the loop reads by index and a shorter list would only give it nulls to
  // compare.
  ASSERT_EQ(top["top"].size(), size_t(Api::TOP_COUNT));
  for (int i = 0; i < Api::TOP_COUNT; ++i) {
    SCOPED_TRACE(i);
    // For i = 7 this expects p7 with 100 - 3 = 97 points in place 8.
    EXPECT_EQ(top["top"][i], (json{{"device", "p" + std::to_string(i)},
                                   {"name", "P" + std::to_string(i)},
                                   {"score", 100 - i / 2},
                                   {"place", i + 1}}));
  }
  EXPECT_EQ(Record("p69")["place"], 70);
}

TEST_P(ScoresApiTest, ABannedDeviceIsShownAsBannedAndKeepsTheMarkThroughLaterNames) {
  std::string token = Register("rude");
  Save("rude", token, {{"score", 1}, {"name", "Rude Name"}});
  // Ban is called on the board itself, and its result tells whether the device is known.
  EXPECT_TRUE(server.Board().Ban("rude"));
  EXPECT_FALSE(server.Board().Ban("nobody"));

  EXPECT_EQ(server.Call("GET", Api::NamePath("rude")).Body["name"], "[BANNED]");
  EXPECT_EQ(Top()["top"][0]["name"], "[BANNED]");
  // A better score goes along with the new name, to show that the ban holds back the name alone.
  Answer renamed = Save("rude", token, {{"score", 2}, {"name", "Nice Name"}});
  EXPECT_EQ(renamed.Status, 200) << "the score still counts";
  EXPECT_EQ(renamed.Body["name"], "[BANNED]");
  EXPECT_EQ(Record("rude")["score"], 2);
}

TEST_P(ScoresApiTest, EveryBadRequestGetsItsErrorAndChangesNothing) {
  std::string mine = Register("me");
  std::string yours = Register("you");
  ASSERT_EQ(Save("me", mine, {{"score", 1}, {"name", "Me"}}).Status, 200);
  ASSERT_EQ(Save("you", yours, {{"score", 1}, {"name", "You"}}).Status, 200);
  const std::string me = Api::ScorePath("me");
  // Well-formed JSON of more than 10,000 bytes, so 413 has to come before any complaint about the
  // long name.
  const std::string huge = R"({"score": 1, "name": ")" + std::string(10000, 'x') + "\"}";

  struct Case {
    const char* what;
    std::string method, path, body, token;
    int status;
    std::string code;
  };
  const std::vector<Case> cases = {
      {"bad JSON", "PUT", me, R"({"score": 1,)", mine, 400, "bad_json"},
      {"JSON that is not an object", "PUT", me, "[1]", mine, 400, "bad_json"},
      {"a body over the limit", "PUT", me, huge, mine, 413, "body_too_large"},
      {"no token", "PUT", me, R"({"score": 1})", "", 401, "missing_token"},
      {"a token nobody was given", "PUT", me, R"({"score": 1})", std::string(64, 'a'), 401, "wrong_token"},
      {"another device's id", "PUT", Api::ScorePath("you"), R"({"score": 1, "name": "Hijack"})", mine, 403,
       "wrong_device"},
      {"an impossible jump", "PUT", me, R"({"score": 500})", mine, 422, "score_jump"},
      {"a control character in the name", "PUT", me, "{\"score\": 1, \"name\": \"Ki\\u0007m\"}", mine, 400,
       "bad_name"},
      {"a blank name", "PUT", me, R"({"score": 1, "name": " \u3000 "})", mine, 400, "bad_name"},
      {"a name over 24 characters", "PUT", me, R"({"score": 1, "name": "abcdefghijklmnopqrstuvwxy"})", mine, 400,
       "bad_name"},
      {"a name that is not text", "PUT", me, R"({"score": 1, "name": 7})", mine, 400, "bad_name"},
      {"invalid UTF-8", "PUT", me, "{\"score\": 1, \"name\": \"\xC3(\"}", mine, 400, "bad_json"},
      {"a score as text", "PUT", me, R"({"score": "9"})", mine, 400, "bad_score"},
      {"a negative score", "PUT", me, R"({"score": -1})", mine, 400, "bad_score"},
      {"a fractional score", "PUT", me, R"({"score": 1.5})", mine, 400, "bad_score"},
      {"a score beyond any level", "PUT", me, R"({"score": 18446744073709551615})", mine, 400, "bad_score"},
      {"no score", "PUT", me, R"({"name": "Me"})", mine, 400, "bad_score"},
      {"a device id with a blank", "PUT", "/v1/devices/a%20b/score", R"({"score": 1})", mine, 400, "bad_device"},
      {"registering a known device", "POST", Api::DEVICES, R"({"device": "you"})", "", 409, "device_registered"},
      {"registering a bad id", "POST", Api::DEVICES, R"({"device": "x y"})", "", 400, "bad_device"},
      {"registering without an id", "POST", Api::DEVICES, R"({"device": 5})", "", 400, "bad_device"},
      {"an unknown device", "GET", Api::DevicePath("nobody"), "", "", 404, "unknown_device"},
      {"an unknown path", "GET", "/v2/top", "", "", 404, "not_found"},
  };
  const json before = Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Answer answer = server.Call(c.method, c.path, c.body, c.token);
    EXPECT_EQ(answer.Status, c.status) << answer.Body;
    EXPECT_EQ(answer.Body.value("error", ""), c.code) << answer.Body;
    EXPECT_TRUE(answer.Body.contains("message")) << answer.Body;
    // Compared after each entry and not once at the end, so that the trace names the request that
    // changed the board.
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_P(ScoresApiTest, ABestRisesByOneLevelAndOneMoreForEveryLevelThatCouldBePlayedSince) {
  int64_t now = 1'000'000;
  // A second board over the same store, called without HTTP so that the test owns the clock: the
  // lambda reads `now`, in milliseconds, by reference. Refusals arrive here as ApiError.
  ScoreBoard board(server.Store(), {.LevelSeconds = 10, .Clock = [&] { return now; }});
  board.Register("runner");
  EXPECT_EQ(board.Save("runner", 1, std::nullopt).Score, 1);
  EXPECT_THROW(board.Save("runner", 3, std::nullopt), ApiError) << "two levels at once";
  // 19,999 ms hold one whole level of 10 s, so the best may rise by 1 + 1, from 1 to 3 but not to
  // 4.
  now += 19'999;
  EXPECT_THROW(board.Save("runner", 4, std::nullopt), ApiError) << "one level played in 19.999 s, not two";
  // Passes only if the refused saves left both the best and the time it was reached untouched.
  EXPECT_EQ(board.Save("runner", 3, std::nullopt).Score, 3);
  EXPECT_EQ(board.Save("runner", 3, std::nullopt).Score, 3) << "the same level again is no jump";
}

INSTANTIATE_TEST_SUITE_P(Stores, ScoresApiTest, ::testing::Values("sqlite", "redis"));

// The same helpers under tight limits, in a class of its own so that the cases above keep running
// without them.
class ScoresLimitsTest : public ScoresApiTest {
 protected:
  ScoresLimitsTest() : ScoresApiTest({}, Limited()) {}

  // Static, because the result is handed to the base class before this object exists.
  static ServerSettings Limited() {
    ServerSettings settings;
    // So slow that nothing is regained while the test runs; the bursts of 5 and 2 alone decide.
    settings.AddressRate = settings.DeviceRate = 0.01;
    settings.AddressBurst = 5;
    settings.DeviceBurst = 2;
    return settings;
  }
};

// By address the registration is request 1, the saves 2 to 4, the record 5 and the top list 6. The
// refused save still uses up one of the five, while registering took nothing from the device's
// two.
TEST_P(ScoresLimitsTest, RequestsBeyondTheRateOfAnAddressOrADeviceAreRefusedForAWhile) {
  std::string token = Register("busy");
  EXPECT_EQ(Save("busy", token, {{"score", 0}}).Status, 200);
  EXPECT_EQ(Save("busy", token, {{"score", 0}}).Status, 200);
  Answer third = Save("busy", token, {{"score", 1}});
  EXPECT_EQ(third.Status, 429);
  EXPECT_EQ(third.Body["error"], "rate_limited");
  EXPECT_EQ(Record("busy")["score"], 0) << "the refused save changed nothing";
  EXPECT_EQ(server.Call("GET", Api::TOP).Status, 429) << "the sixth request from this address";
  EXPECT_EQ(server.Call("GET", Api::HEALTH).Status, 200) << "health checks are not limited";
}

// A derived suite needs an instantiation of its own; the one above covers only ScoresApiTest.
INSTANTIATE_TEST_SUITE_P(Stores, ScoresLimitsTest, ::testing::Values("sqlite", "redis"));

}  // namespace
}  // namespace scores::testing

/*
 * Keeps a board in Redis as one hash per device, one key per token hash and a sorted set of the
 * devices that have a score, each operation borrowing a pooled connection. Register and Update
 * share a pattern: WATCH the device's hash, read it, queue the writes between MULTI and EXEC, and
 * start over when EXEC reports that another writer touched the hash in between. A shared counter
 * numbers the new bests, which settles the order of equal scores.
 */
#include "server/RedisScoreStore.h"

#include <algorithm>
#include <stdexcept>

namespace scores {

namespace {

// Writers that keep colliding on one device are a client gone wrong; the save fails then.
constexpr int MAX_ATTEMPTS = 50;
// Commands in one pipeline when a board is imported.
constexpr size_t IMPORT_BATCH = 2000;

using Reply = RedisConnection::Reply;

// A device's hash (field, value, field, value, ...) as a state; none when it is empty.
std::optional<DeviceState> ReadState(const std::string& device, const redisReply& hash) {
  // HGETALL answers a missing key with an empty array, so this is how an unknown device shows.
  if (hash.type != REDIS_REPLY_ARRAY || hash.elements == 0) return std::nullopt;
  DeviceState state;
  state.Device = device;
  for (size_t i = 0; i + 1 < hash.elements; i += 2) {
    std::string field = RedisConnection::Text(*hash.element[i]);
    std::string value = RedisConnection::Text(*hash.element[i + 1]);
    // Fields not named here, such as the token hash, are passed over.
    if (field == "name") state.Name = value;
    else if (field == "banned") state.Banned = value == "1";
    else if (field == "onboard") state.OnBoard = value == "1";
    else if (field == "best") state.Best = std::stoll(value);
    else if (field == "best_at") state.BestAtMs = std::stoll(value);
  }
  return state;
}

// A transaction another writer overtook: EXEC answers nil.
bool Committed(const Reply& exec) { return exec->type != REDIS_REPLY_NIL; }

}  // namespace

// The pool's opener reads host and port through `this`, since the host parameter has been moved
// from by then; the store must therefore stay where it was built.
RedisScoreStore::RedisScoreStore(std::string host, int port, const std::string& board)
    : host(std::move(host)), port(port), prefix("{" + board + "}:"), pool([this] {
        return std::make_unique<RedisConnection>(this->host, this->port);
      }) {
  // Opens the first connection, so an unreachable server fails the construction; on success that
  // connection stays idle in the pool for the first request.
  Check();
}

void RedisScoreStore::Check() {
  pool.With([](RedisConnection& redis) { redis.Command({"PING"}); });
}

bool RedisScoreStore::Register(const std::string& device, const std::string& tokenHash, int64_t nowMs) {
  return pool.With([&](RedisConnection& redis) {
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
      // The watch must come before the read: a registration of the same device that lands after
      // EXISTS then makes EXEC fail, and the next attempt finds the device known.
      redis.Command({"WATCH", DeviceKey(device)});
      if (RedisConnection::Integer(*redis.Command({"EXISTS", DeviceKey(device)})) != 0) {
        // The connection goes back to the pool, and a watch left on it could make the next user's
        // EXEC fail for no reason of its own.
        redis.Command({"UNWATCH"});
        return false;
      }
      // The hash and the token's key are written together, so a token cannot name a device that
      // was not stored. The device is not added to the sorted set yet; its first score does that.
      auto replies = redis.Pipeline({{"MULTI"},
                                     {"HSET", DeviceKey(device), "token", tokenHash, "name", "", "banned", "0",
                                      "onboard", "0", "best", "0", "best_at", std::to_string(nowMs)},
                                     {"SET", TokenKey(tokenHash), device},
                                     {"EXEC"}});
      if (Committed(replies.back())) return true;
    }
    throw std::runtime_error("redis: registering " + device + " kept colliding with other writers");
  });
}

std::optional<std::string> RedisScoreStore::DeviceOfToken(const std::string& tokenHash) {
  return pool.With([&](RedisConnection& redis) -> std::optional<std::string> {
    auto reply = redis.Command({"GET", TokenKey(tokenHash)});
    if (reply->type == REDIS_REPLY_NIL) return std::nullopt;
    return RedisConnection::Text(*reply);
  });
}

// `decide` runs again with fresh state on each attempt, so it must not have effects that add up
// when repeated.
bool RedisScoreStore::Update(const std::string& device, const Decide& decide) {
  return pool.With([&](RedisConnection& redis) {
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
      redis.Command({"WATCH", DeviceKey(device)});
      auto state = ReadState(device, *redis.Command({"HGETALL", DeviceKey(device)}));
      if (!state) {
        redis.Command({"UNWATCH"});
        return false;
      }
      // A refusal leaves the connection watching; the pool drops a connection that threw.
      auto change = decide(*state);
      if (!change) {
        redis.Command({"UNWATCH"});
        return true;
      }
      std::vector<std::vector<std::string>> transaction{{"MULTI"}};
      if (change->Name) transaction.push_back({"HSET", DeviceKey(device), "name", *change->Name});
      if (change->Best) {
        // Taken outside the transaction because the number is needed to build the ZADD. A lost
        // attempt leaves a gap in the sequence, which does no harm: only the order of the numbers
        // counts. The counter is not watched, so raising it does not spoil this transaction.
        int64_t sequence = RedisConnection::Integer(*redis.Command({"INCR", SequenceKey()}));
        transaction.push_back({"HSET", DeviceKey(device), "best", std::to_string(*change->Best), "best_at",
                               std::to_string(change->BestAtMs), "onboard", "1"});
        // Best 3 with sequence 5 gives 3 * 2^32 + 2^32 - 1 - 5 = 17179869178; sequence 6 gives one
        // less, so the later arrival ranks below. ZADD replaces the score of a device already on
        // the board.
        transaction.push_back({"ZADD", BoardKey(), std::to_string(RankKey(*change->Best, sequence)), device});
      }
      transaction.push_back({"EXEC"});
      if (Committed(redis.Pipeline(transaction).back())) return true;
    }
    throw std::runtime_error("redis: saving " + device + " kept colliding with other writers");
  });
}

bool RedisScoreStore::Ban(const std::string& device) {
  return pool.With([&](RedisConnection& redis) {
    // HSET would create the hash of an unknown device, so its existence is checked first.
    if (RedisConnection::Integer(*redis.Command({"EXISTS", DeviceKey(device)})) == 0) return false;
    // This write touches the hash, so an Update that read the state before the ban fails its EXEC
    // and decides again with the ban in view.
    redis.Command({"HSET", DeviceKey(device), "banned", "1"});
    return true;
  });
}

std::optional<DeviceState> RedisScoreStore::Device(const std::string& device) {
  return pool.With([&](RedisConnection& redis) { return ReadState(device, *redis.Command({"HGETALL", DeviceKey(device)})); });
}

std::vector<DeviceState> RedisScoreStore::Top(int count) {
  return pool.With([&](RedisConnection& redis) {
    // Both ends of the range are inclusive: a count of 10 asks for 0 to 9.
    auto devices = redis.Command({"ZREVRANGE", BoardKey(), "0", std::to_string(count - 1)});
    std::vector<std::vector<std::string>> reads;
    for (size_t i = 0; i < devices->elements; ++i)
      reads.push_back({"HGETALL", DeviceKey(RedisConnection::Text(*devices->element[i]))});
    // Replies match the commands one for one, so hashes[i] belongs to devices->element[i] below.
    auto hashes = redis.Pipeline(reads);
    std::vector<DeviceState> top;
    for (size_t i = 0; i < hashes.size(); ++i)
      if (auto state = ReadState(RedisConnection::Text(*devices->element[i]), *hashes[i])) top.push_back(*state);
    return top;
  });
}

int64_t RedisScoreStore::PlaceOf(const std::string& device) {
  return pool.With([&](RedisConnection& redis) {
    auto rank = redis.Command({"ZREVRANK", BoardKey(), device});
    // ZREVRANK counts from 0 and answers nil for a device not on the board.
    return rank->type == REDIS_REPLY_INTEGER ? rank->integer + 1 : 0;
  });
}

int64_t RedisScoreStore::Players() {
  return pool.With([&](RedisConnection& redis) { return RedisConnection::Integer(*redis.Command({"ZCARD", BoardKey()})); });
}

void RedisScoreStore::Import(const std::vector<ImportedPlayer>& players, int64_t nowMs) {
  pool.With([&](RedisConnection& redis) {
    for (size_t from = 0; from < players.size(); from += IMPORT_BATCH) {
      size_t to = std::min(players.size(), from + IMPORT_BATCH);
      std::vector<std::vector<std::string>> exists;
      for (size_t i = from; i < to; ++i) exists.push_back({"EXISTS", DeviceKey(players[i].Device)});
      auto known = redis.Pipeline(exists);
      // Reserves a run of numbers in one step and finds its first: if three players bring the
      // counter to 10, theirs are 8, 9 and 10.
      int64_t sequence =
          RedisConnection::Integer(*redis.Command({"INCRBY", SequenceKey(), std::to_string(to - from)})) -
          static_cast<int64_t>(to - from) + 1;
      std::vector<std::vector<std::string>> writes;
      // The sequence moves on for skipped players too, so each keeps the number of its position
      // and earlier players win ties.
      for (size_t i = from; i < to; ++i, ++sequence) {
        const ImportedPlayer& player = players[i];
        if (RedisConnection::Integer(*known[i - from]) != 0) continue;
        writes.push_back({"HSET", DeviceKey(player.Device), "name", player.Name, "banned", "0", "onboard", "1", "best",
                          std::to_string(player.Score), "best_at", std::to_string(nowMs)});
        writes.push_back({"ZADD", BoardKey(), std::to_string(RankKey(player.Score, sequence)), player.Device});
      }
      redis.Pipeline(writes);
    }
  });
}

}  // namespace scores

/*
 * Keeps devices and their ranking in SQLite. Each operation borrows a connection from the pool,
 * and a change that spans tables runs in one transaction. Three things must agree: the devices
 * with a rank key are the board, the 'players' counter is their number, and bests splits that
 * number by score. Update and Import maintain all three, so that Players and PlaceOf can read
 * totals instead of scanning.
 */
#include "server/SqliteScoreStore.h"

#include "server/SqliteConnection.h"

namespace scores {

namespace {

// rank_key is RankKey(best, sequence) from a device's first save on, NULL before: the board
// is the devices with a rank key, and its order is the partial index on it.
constexpr const char* SCHEMA[] = {
    "CREATE TABLE IF NOT EXISTS devices("
    " device TEXT PRIMARY KEY,"
    " token_hash TEXT UNIQUE,"
    " name TEXT NOT NULL DEFAULT '',"
    " banned INTEGER NOT NULL DEFAULT 0,"
    " best INTEGER NOT NULL DEFAULT 0,"
    " best_at INTEGER NOT NULL,"
    " rank_key INTEGER)",
    "CREATE INDEX IF NOT EXISTS devices_by_rank ON devices(rank_key) WHERE rank_key IS NOT NULL",
    // 'sequence' numbers arrivals at a best; 'players' counts the board without a scan.
    "CREATE TABLE IF NOT EXISTS counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL)",
    "INSERT OR IGNORE INTO counters(name, value) VALUES('sequence', 0), ('players', 0)",
    // Devices on the board per best score: a place sums the scores above instead of counting
    // every device above, which on a board of a million is a scan of the index.
    "CREATE TABLE IF NOT EXISTS bests(best INTEGER PRIMARY KEY, players INTEGER NOT NULL)",
};

// The first device at a score inserts the row, later ones add to it. A row that falls to 0 stays
// and adds nothing to a sum.
void CountBest(SqliteConnection& db, int64_t best, int64_t change) {
  db.Run("INSERT INTO bests(best, players) VALUES(?1, ?2) ON CONFLICT(best) DO UPDATE SET players = players + ?2",
         {best, change});
}

// ReadState reads these by position, so the two must change together.
constexpr const char* DEVICE_COLUMNS = "device, name, banned, best, best_at, rank_key IS NOT NULL";

DeviceState ReadState(const SqliteConnection::Row& row) {
  return {.Device = row.Text(0),
          .Name = row.Text(1),
          .Banned = row.Integer(2) != 0,
          .OnBoard = row.Integer(5) != 0,
          .Best = row.Integer(3),
          .BestAtMs = row.Integer(4)};
}

std::optional<DeviceState> ReadDevice(SqliteConnection& db, const std::string& device) {
  std::optional<DeviceState> state;
  db.Run(std::string("SELECT ") + DEVICE_COLUMNS + " FROM devices WHERE device = ?", {device},
         [&](const SqliteConnection::Row& row) { state = ReadState(row); });
  return state;
}

// Reserves `count` numbers in one statement and returns the first: from 10, a count of 3 stores 13
// and returns 11, leaving 11 to 13 to the caller. The row is there because the schema inserts it.
int64_t TakeSequence(SqliteConnection& db, int64_t count) {
  return *db.Integer("UPDATE counters SET value = value + ? WHERE name = 'sequence' RETURNING value", {count}) -
         count + 1;
}

}  // namespace

// Runs at every start: the statements skip what exists, so an old file keeps its data and
// counters. `file` is declared before `pool`, whose factory reads it.
SqliteScoreStore::SqliteScoreStore(std::filesystem::path file)
    : file(std::move(file)), pool([this] { return Open(); }) {
  pool.With([](SqliteConnection& db) {
    db.Transaction([&] {
      for (const char* statement : SCHEMA) db.Run(statement);
    });
  });
}

SqliteScoreStore::~SqliteScoreStore() = default;

std::unique_ptr<SqliteConnection> SqliteScoreStore::Open() const { return std::make_unique<SqliteConnection>(file); }

void SqliteScoreStore::Check() {
  // The value is dropped; the read is the test, as Run throws when it fails.
  pool.With([](SqliteConnection& db) { db.Integer("SELECT value FROM counters WHERE name = 'players'"); });
}

bool SqliteScoreStore::Register(const std::string& device, const std::string& tokenHash, int64_t nowMs) {
  return pool.With([&](SqliteConnection& db) {
    // A device or token hash already present changes no row and gives false. The rank key stays
    // NULL, so a new device is not on the board yet.
    return db.Run("INSERT OR IGNORE INTO devices(device, token_hash, best_at) VALUES(?, ?, ?)",
                  {device, tokenHash, nowMs}) == 1;
  });
}

std::optional<std::string> SqliteScoreStore::DeviceOfToken(const std::string& tokenHash) {
  return pool.With([&](SqliteConnection& db) {
    std::optional<std::string> device;
    db.Run("SELECT device FROM devices WHERE token_hash = ?", {tokenHash},
           [&](const SqliteConnection::Row& row) { device = row.Text(0); });
    return device;
  });
}

bool SqliteScoreStore::Update(const std::string& device, const Decide& decide) {
  return pool.With([&](SqliteConnection& db) {
    bool known = false;
    db.Transaction([&] {
      auto state = ReadDevice(db, device);
      if (!state) return;
      known = true;
      // Decided under the write lock, so no other save can come between the state judged and the
      // change written. Returning early still commits, and the result stays true for a known
      // device.
      auto change = decide(*state);
      if (!change) return;
      if (change->Name) db.Run("UPDATE devices SET name = ? WHERE device = ?", {*change->Name, device});
      if (!change->Best) return;
      // A first save of 300 adds one to the players and to the count at 300. A later rise to 500
      // takes one from 300 and adds one at 500, with the players unchanged.
      if (!state->OnBoard) db.Run("UPDATE counters SET value = value + 1 WHERE name = 'players'");
      else CountBest(db, state->Best, -1);
      CountBest(db, *change->Best, 1);
      db.Run("UPDATE devices SET best = ?, best_at = ?, rank_key = ? WHERE device = ?",
             {*change->Best, change->BestAtMs, RankKey(*change->Best, TakeSequence(db, 1)), device});
    });
    return known;
  });
}

bool SqliteScoreStore::Ban(const std::string& device) {
  // Sets only the flag; the rank key and the totals stay. Banning again also gives true, since
  // SQLite counts a matched row as changed.
  return pool.With([&](SqliteConnection& db) { return db.Run("UPDATE devices SET banned = 1 WHERE device = ?", {device}) == 1; });
}

std::optional<DeviceState> SqliteScoreStore::Device(const std::string& device) {
  return pool.With([&](SqliteConnection& db) { return ReadDevice(db, device); });
}

std::vector<DeviceState> SqliteScoreStore::Top(int count) {
  return pool.With([&](SqliteConnection& db) {
    std::vector<DeviceState> top;
    // Repeating the index's own condition is what lets SQLite use the partial index for the order.
    db.Run(std::string("SELECT ") + DEVICE_COLUMNS +
               " FROM devices WHERE rank_key IS NOT NULL ORDER BY rank_key DESC LIMIT ?",
           {int64_t(count)}, [&](const SqliteConnection::Row& row) { top.push_back(ReadState(row)); });
    return top;
  });
}

int64_t SqliteScoreStore::PlaceOf(const std::string& device) {
  return pool.With([&](SqliteConnection& db) -> int64_t {
    // Empty both for an unknown device and for a NULL key, so either gets place 0.
    auto key = db.Integer("SELECT rank_key FROM devices WHERE device = ?", {device});
    if (!key) return 0;
    // The best is the key's upper 32 bits. With three devices above 500 and two that reached 500
    // earlier, the place is 1 + 3 + 2 = 6.
    int64_t best = *key >> 32;
    int64_t above = db.Integer("SELECT COALESCE(SUM(players), 0) FROM bests WHERE best > ?", {best}).value_or(0);
    // Those who reached the same best earlier: the rank keys between this one and the next best.
    int64_t earlier =
        db.Integer("SELECT COUNT(*) FROM devices WHERE rank_key > ? AND rank_key < ?", {*key, (best + 1) << 32})
            .value_or(0);
    return 1 + above + earlier;
  });
}

int64_t SqliteScoreStore::Players() {
  return pool.With(
      [](SqliteConnection& db) { return db.Integer("SELECT value FROM counters WHERE name = 'players'").value_or(0); });
}

void SqliteScoreStore::Import(const std::vector<ImportedPlayer>& players, int64_t nowMs) {
  pool.With([&](SqliteConnection& db) {
    db.Transaction([&] {
      // Takes a number for every player up front, in list order, so of two equal scores the one
      // listed first ranks higher. Skipped players leave gaps, which do no harm as only the order
      // counts.
      int64_t sequence = TakeSequence(db, static_cast<int64_t>(players.size()));
      int64_t added = 0;
      for (const ImportedPlayer& player : players) {
        // A device already stored is left as it is and not counted. Imported rows have no token
        // hash; UNIQUE allows many NULLs.
        bool inserted =
            db.Run("INSERT OR IGNORE INTO devices(device, name, best, best_at, rank_key) VALUES(?, ?, ?, ?, ?)",
                   {player.Device, player.Name, player.Score, nowMs, RankKey(player.Score, sequence++)}) == 1;
        if (inserted) CountBest(db, player.Score, 1);
        added += inserted ? 1 : 0;
      }
      db.Run("UPDATE counters SET value = value + ? WHERE name = 'players'", {added});
    });
  });
}

}  // namespace scores

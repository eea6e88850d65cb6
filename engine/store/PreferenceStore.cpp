// The preference store on SQLite: open, check, move a bad file aside, read and write.
#include "engine/store/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Long enough to ride out another instance's commit, short enough not to stall a frame for long.
constexpr int BUSY_TIMEOUT_MS = 1000;
// A read-only store tries to reopen for writing at a save no sooner than this after its last
// try, so a store that stays locked does not stall every save by the busy timeout.
constexpr auto WRITE_RETRY_INTERVAL = std::chrono::seconds(2);
constexpr int MAX_MOVE_ATTEMPTS = 1000;
constexpr char DATABASE_HEADER[] = "SQLite format 3";  // 16 bytes with its terminating zero
constexpr const char* COMPANIONS[] = {"-wal", "-journal", "-shm"};

constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)";
// One row per column: name, type, primary key, not null. A primary key counts as not null
// whether or not it says so (SQLite's own quirk lets a TEXT key hold NULL; we never write one).
constexpr const char* TABLE_LAYOUT =
    "SELECT name || ' ' || upper(type) || ' ' || pk || ' ' || (\"notnull\" OR pk > 0) "
    "FROM pragma_table_info('prefs') ORDER BY cid";
const std::vector<std::string> EXPECTED_LAYOUT = {"key TEXT 1 1", "value TEXT 0 1"};
constexpr const char* OTHER_TABLES =
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";

std::string Text(sqlite3_stmt* statement, int column) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  int size = sqlite3_column_bytes(statement, column);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                             SQLITE_UTF8);
}

// Resets a cached statement when its use ends, however it ends, so it never holds a lock.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() { sqlite3_reset(statement); }
};

// Runs one statement and collects the first column of every row.
int QueryRows(sqlite3* db, const char* sql, std::vector<std::string>& rows, std::string& reason) {
  rows.clear();
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(Text(statement, 0));
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) reason = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return rc;
}

// Checks that every page reads back and that the file holds our table (or no table yet).
int Verify(sqlite3* db, std::string& reason) {
  std::vector<std::string> rows;
  int rc = QueryRows(db, "PRAGMA quick_check", rows, reason);
  if (rc != SQLITE_OK) return rc;
  if (rows != std::vector<std::string>{"ok"}) {
    reason = "integrity check failed: " + (rows.empty() ? std::string("no answer") : rows.front());
    return SQLITE_CORRUPT;
  }
  rc = QueryRows(db, TABLE_LAYOUT, rows, reason);
  if (rc != SQLITE_OK) return rc;
  if (!rows.empty()) {
    if (rows == EXPECTED_LAYOUT) return SQLITE_OK;
    reason = "the prefs table has an unexpected layout";
    return SQLITE_CORRUPT;
  }
  rc = QueryRows(db, OTHER_TABLES, rows, reason);
  if (rc != SQLITE_OK || rows.empty()) return rc;
  reason = "the file holds other tables (" + rows.front() + ") but no prefs table";
  return SQLITE_CORRUPT;
}

// `fresh`: the file was made by this open, or was empty without companions beside it.
int Configure(sqlite3* db, bool fresh, std::string& reason) {
  std::vector<std::string> rows;
  // A fresh file turns to the write-ahead log without a rollback journal of its own: the
  // switch writes the first page of a store that holds nothing yet, and a switch torn by a
  // crash leaves a damaged file that is moved aside next time with nothing lost. The page is
  // synced before anything is saved in the log.
  if (fresh) {
    int rc = QueryRows(db, "PRAGMA journal_mode=MEMORY", rows, reason);
    if (rc != SQLITE_OK) return rc;
  }
  // A write-ahead log with synchronous FULL syncs every commit, so a set survives power loss.
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", CREATE_TABLE}) {
    int rc = QueryRows(db, sql, rows, reason);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

// Only these say the file itself is bad. A full disk, a missing permission, an I/O error or a
// lock held elsewhere say nothing about it, and the file must stay where it is.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The file as an SQLite URI that reads it without locks, a -shm file or a write-ahead log:
// the last way to read a store on a full disk or in a folder we may not write.
std::string ImmutableUri(const fs::path& file) {
  std::string uri = "file:";
  for (char c : fs::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// Checked before SQLite sees the file: opening a file that is not a database could make SQLite
// play a leftover journal into it or drop that journal, and we want both kept as they are.
bool HasDatabaseHeader(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return false;
  if (fs::file_size(file, error) == 0 && !error) return true;  // a new store
  char header[sizeof DATABASE_HEADER] = {};
  std::ifstream in(file, std::ios::binary);
  in.read(header, sizeof header);
  return in.gcount() == sizeof header && std::memcmp(header, DATABASE_HEADER, sizeof header) == 0;
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// No store yet: no file, or an empty one, and no journal or log of an earlier one beside it.
bool IsFresh(const fs::path& file, bool existed) {
  std::error_code error;
  if (existed && (fs::file_size(file, error) != 0 || error)) return false;
  for (const char* suffix : COMPANIONS)
    if (Exists(file.string() + suffix)) return false;
  return true;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Renames without ever replacing `to`; errno tells why it failed.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
// The web build's C library has no renameat2 and leaves only the checked rename below.
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // The file system cannot refuse to replace; we checked that `to` is free just before.
  if (Exists(to)) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// A name that neither the file nor any of its companions uses yet.
bool IsFreeName(const fs::path& target) {
  if (Exists(target)) return false;
  for (const char* suffix : COMPANIONS)
    if (Exists(target.string() + suffix)) return false;
  return true;
}

// Moves the file and its companions to `<file>.corrupt-<UTC time>[-N]`. The companions must go
// too: a leftover write-ahead log would be played into the fresh store.
bool MoveAside(const fs::path& file, const std::string& reason) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  for (int attempt = 0; attempt < MAX_MOVE_ATTEMPTS; ++attempt) {
    fs::path target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
    if (!IsFreeName(target)) continue;
    if (!RenameNoReplace(file, target)) {
      if (errno == EEXIST) continue;
      Log::Error("cannot move the unreadable preference store " + file.string() + " aside: " +
                 std::strerror(errno));
      return false;
    }
    for (const char* suffix : COMPANIONS) {
      fs::path companion = file.string() + suffix;
      if (Exists(companion) && !RenameNoReplace(companion, target.string() + suffix)) {
        Log::Error("cannot move " + companion.string() + " aside: " + std::strerror(errno));
        return false;
      }
    }
    Log::Warning("the preference store " + file.string() + " could not be read (" + reason +
                 "); moved it aside to " + target.string() + ", starting a fresh one");
    return true;
  }
  Log::Error("cannot find a free name to move the preference store " + file.string() + " aside");
  return false;
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file(std::move(file)) {
  if (!OpenOnDisk()) OpenInMemory();
}

PreferenceStore::~PreferenceStore() { Detach(current); }

bool PreferenceStore::OpenOnDisk() {
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  std::string reason = error ? error.message() : "";
  Outcome outcome = error ? Outcome::Unavailable : Attach(Access::ReadWrite, current, reason);
  if (outcome == Outcome::Unreadable) {
    if (!MoveAside(file, reason)) return false;
    outcome = Attach(Access::ReadWrite, current, reason);
  }
  if (outcome == Outcome::Ready) {
    access = Access::ReadWrite;
    return true;
  }
  if (Exists(file) && OpenForReading(reason)) return true;
  Log::Error("cannot open the preference store " + file.string() + ": " + reason);
  return false;
}

bool PreferenceStore::OpenForReading(const std::string& whyNotWritable) {
  for (Access reading : {Access::ReadOnly, Access::Immutable}) {
    std::string reason;
    if (Attach(reading, current, reason) != Outcome::Ready) continue;
    access = reading;
    nextWriteAttempt = std::chrono::steady_clock::now() + WRITE_RETRY_INTERVAL;
    Log::Error("the preference store " + file.string() + " cannot be written (" + whyNotWritable +
               "); playing on with the records it holds, without saving until it can be written");
    return true;
  }
  return false;
}

void PreferenceStore::OpenInMemory() {
  std::string reason;
  access = Access::InMemory;
  if (Attach(Access::InMemory, current, reason) != Outcome::Ready)
    Log::Error("cannot create an in-memory preference store: " + reason);
  Log::Error("preferences are kept in memory for this run only; nothing will be saved");
}

PreferenceStore::Outcome PreferenceStore::Attach(Access mode, Connection& into, std::string& reason) const {
  const bool existed = mode != Access::InMemory && Exists(file);
  const bool fresh = mode == Access::ReadWrite && IsFresh(file, existed);
  if (existed && !HasDatabaseHeader(file)) {
    reason = "not an SQLite database";
    return Outcome::Unreadable;
  }
  std::string name = mode == Access::InMemory ? ":memory:" : mode == Access::Immutable ? ImmutableUri(file) : file.string();
  int flags = mode == Access::ReadOnly || mode == Access::Immutable ? SQLITE_OPEN_READONLY
                                                                     : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (mode == Access::Immutable) flags |= SQLITE_OPEN_URI;
  int rc = sqlite3_open_v2(name.c_str(), &into.db, flags, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(into.db, BUSY_TIMEOUT_MS);
    rc = Verify(into.db, reason);
  } else {
    reason = sqlite3_errstr(rc);
  }
  const bool writing = mode == Access::ReadWrite || mode == Access::InMemory;
  if (rc == SQLITE_OK && writing) rc = Configure(into.db, fresh, reason);
  if (rc == SQLITE_OK) rc = Prepare(into, reason);
  // SQLite opens a file it may not write read-only without a word; saves would then fail one
  // by one, so such a store is read as read-only from the start.
  if (rc == SQLITE_OK && mode == Access::ReadWrite && sqlite3_db_readonly(into.db, "main") == 1) {
    reason = "the file is read-only to this user";
    rc = SQLITE_READONLY;
  }
  if (rc == SQLITE_OK) return Outcome::Ready;
  // Leave a file we could not use exactly as it is: no checkpoint, no removal of its log.
  if (into.db) sqlite3_db_config(into.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  Detach(into);
  return existed && IsDamage(rc) ? Outcome::Unreadable : Outcome::Unavailable;
}

int PreferenceStore::Prepare(Connection& connection, std::string& reason) {
  const std::pair<const char*, sqlite3_stmt**> statements[] = {
      {"SELECT value FROM prefs WHERE key = ?1", &connection.selectValue},
      {"INSERT INTO prefs(key, value) VALUES(?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
       &connection.upsertValue},
      {"DELETE FROM prefs", &connection.deleteAll},
  };
  for (auto [sql, statement] : statements) {
    int rc = sqlite3_prepare_v3(connection.db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) {
      reason = sqlite3_errmsg(connection.db);
      return rc;
    }
  }
  return SQLITE_OK;
}

void PreferenceStore::Detach(Connection& connection) {
  for (sqlite3_stmt** statement : {&connection.selectValue, &connection.upsertValue, &connection.deleteAll}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(connection.db);
  connection.db = nullptr;
}

bool PreferenceStore::IsWritable() const { return access == Access::ReadWrite || access == Access::InMemory; }

// A read-only store reopens for writing when it can again (space freed, the lock let go); the
// records it read stay readable until then.
bool PreferenceStore::CanWrite() {
  if (IsWritable()) return current.db != nullptr;
  auto now = std::chrono::steady_clock::now();
  if (now < nextWriteAttempt) return false;
  nextWriteAttempt = now + WRITE_RETRY_INTERVAL;
  Connection writable;
  std::string reason;
  if (Attach(Access::ReadWrite, writable, reason) != Outcome::Ready) return false;
  Detach(current);
  current = writable;
  access = Access::ReadWrite;
  Log::Info("the preference store " + file.string() + " can be written again; saving");
  return true;
}

std::optional<std::string> PreferenceStore::Lookup(const std::string& key) const {
  sqlite3_stmt* selectValue = current.selectValue;
  ResetOnExit reset{selectValue};
  int rc = BindText(selectValue, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(selectValue);
  if (rc == SQLITE_ROW) return Text(selectValue, 0);
  if (rc != SQLITE_DONE) Log::Error("cannot read preference '" + key + "': " + sqlite3_errstr(rc));
  return std::nullopt;
}

bool PreferenceStore::HasKey(const std::string& key) const { return Lookup(key).has_value(); }

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  return Lookup(key).value_or(fallback);
}

bool PreferenceStore::SetString(const std::string& key, const std::string& value) {
  if (!CanWrite()) {
    Log::Error("cannot save preference '" + key + "': the preference store cannot be written now");
    return false;
  }
  if (!Upsert(key, value)) return false;
  ++writes;
  return true;
}

bool PreferenceStore::SetStrings(const std::vector<std::pair<std::string, std::string>>& values) {
  if (values.size() == 1) return SetString(values.front().first, values.front().second);
  if (values.empty()) return true;
  if (!CanWrite()) {
    Log::Error("cannot save preferences ('" + values.front().first + "' and " + std::to_string(values.size() - 1) +
               " more): the preference store cannot be written now");
    return false;
  }
  int rc = sqlite3_exec(current.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Log::Error(std::string("cannot save preferences: ") + sqlite3_errstr(rc));
    return false;
  }
  bool upserted = true;
  for (const auto& [key, value] : values)
    if (!(upserted = Upsert(key, value))) break;
  if (upserted) rc = sqlite3_exec(current.db, "COMMIT", nullptr, nullptr, nullptr);
  if (upserted && rc == SQLITE_OK) {
    writes += values.size();
    return true;
  }
  if (upserted) Log::Error(std::string("cannot save preferences: ") + sqlite3_errstr(rc));
  sqlite3_exec(current.db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool PreferenceStore::Upsert(const std::string& key, const std::string& value) {
  sqlite3_stmt* upsertValue = current.upsertValue;
  ResetOnExit reset{upsertValue};
  int rc = BindText(upsertValue, 1, key);
  if (rc == SQLITE_OK) rc = BindText(upsertValue, 2, value);
  if (rc == SQLITE_OK) rc = sqlite3_step(upsertValue);
  if (rc == SQLITE_DONE) return true;
  Log::Error("cannot save preference '" + key + "': " + sqlite3_errstr(rc));
  return false;
}

void PreferenceStore::DeleteAll() {
  if (!CanWrite()) {
    Log::Error("cannot delete the preferences: the preference store cannot be written now");
    return;
  }
  ResetOnExit reset{current.deleteAll};
  int rc = sqlite3_step(current.deleteAll);
  if (rc == SQLITE_DONE) ++writes;
  else Log::Error(std::string("cannot delete the preferences: ") + sqlite3_errstr(rc));
}

void PreferenceStore::Flush() {
  if (!current.db || !IsWritable()) return;
  int rc = sqlite3_wal_checkpoint_v2(current.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK)
    Log::Warning("cannot fold the write-ahead log into " + file.string() + ": " + sqlite3_errstr(rc));
}

const fs::path& PreferenceStore::File() const { return file; }

}  // namespace engine

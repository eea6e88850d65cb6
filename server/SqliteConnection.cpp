/*
 * Wraps one SQLite handle so that failures become exceptions and statements are finalized on every
 * path. Run prepares, binds and steps a statement; Integer and Transaction build on it. The handle
 * is opened without SQLite's own mutex, so only one thread at a time may use a connection.
 */
#include "server/SqliteConnection.h"

#include <memory>
#include <stdexcept>

namespace scores {

namespace {

// How long a writer waits for another's lock before SQLite reports the file busy.
constexpr int BUSY_TIMEOUT_MS = 10000;

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

}  // namespace

// The text is fetched before its byte count, as fetching may convert it and change its size. NULL
// reads as "".
std::string SqliteConnection::Row::Text(int column) const {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : "";
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    // The message must be read before the handle is closed, and closed here because no destructor
    // runs after a constructor throws.
    std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw std::runtime_error(file.string() + ": " + reason);
  }
  sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
  Run("PRAGMA journal_mode = WAL");
  Run("PRAGMA synchronous = FULL");
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db); }

void SqliteConnection::Fail(const std::string& what) const {
  throw std::runtime_error("sqlite: " + what + ": " + sqlite3_errmsg(db));
}

int SqliteConnection::Run(const std::string& sql, const std::vector<Value>& values,
                          const std::function<void(const Row&)>& row) {
  sqlite3_stmt* raw = nullptr;
  // Only the first statement in `sql` is compiled, so pass one per call.
  if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) Fail(sql);
  std::unique_ptr<sqlite3_stmt, StatementDeleter> statement(raw);
  for (size_t i = 0; i < values.size(); ++i) {
    int at = static_cast<int>(i) + 1;
    int bound = std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::nullptr_t>) return sqlite3_bind_null(raw, at);
          else if constexpr (std::is_same_v<T, int64_t>) return sqlite3_bind_int64(raw, at, value);
          else return sqlite3_bind_text(raw, at, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        },
        values[i]);
    if (bound != SQLITE_OK) Fail("binding a value of " + sql);
  }
  while (true) {
    int step = sqlite3_step(raw);
    if (step == SQLITE_DONE) break;
    if (step != SQLITE_ROW) Fail(sql);
    // A Row is valid only during the callback; the next step replaces its columns.
    if (row) row(Row(raw));
  }
  // Meaningful after a write only: a SELECT leaves the previous write's count.
  return sqlite3_changes(db);
}

std::optional<int64_t> SqliteConnection::Integer(const std::string& sql, const std::vector<Value>& values) {
  std::optional<int64_t> first;
  Run(sql, values, [&](const Row& row) {
    if (!first && !row.IsNull(0)) first = row.Integer(0);
  });
  return first;
}

void SqliteConnection::Transaction(const std::function<void()>& work) {
  Run("BEGIN IMMEDIATE");
  try {
    work();
    Run("COMMIT");
  } catch (...) {
    // Goes round Run, whose exception would replace the one being rethrown.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace scores

// One connection to an SQLite file with the few operations the store needs: statements with
// bound parameters, run row by row, and transactions that roll back when they throw.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace scores {

class SqliteConnection {
 public:
  using Value = std::variant<std::nullptr_t, int64_t, std::string>;
  // One result row: its columns by index.
  class Row {
   public:
    explicit Row(sqlite3_stmt* statement) : statement(statement) {}
    int64_t Integer(int column) const { return sqlite3_column_int64(statement, column); }
    bool IsNull(int column) const { return sqlite3_column_type(statement, column) == SQLITE_NULL; }
    std::string Text(int column) const;

   private:
    sqlite3_stmt* statement;
  };

  // Throws std::runtime_error when the file cannot be opened or set up.
  explicit SqliteConnection(const std::filesystem::path& file);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Runs `sql` with `values` bound to its parameters in order, calling `row` for each result
  // row; returns the rows changed. Throws std::runtime_error when SQLite fails.
  int Run(const std::string& sql, const std::vector<Value>& values = {},
          const std::function<void(const Row&)>& row = {});
  // The first column of the first row, if any.
  std::optional<int64_t> Integer(const std::string& sql, const std::vector<Value>& values = {});

  // Runs `work` inside BEGIN IMMEDIATE ... COMMIT: the write lock is taken first, so that what
  // `work` reads stays true until it commits. Rolls back and rethrows when `work` throws.
  void Transaction(const std::function<void()>& work);

 private:
  [[noreturn]] void Fail(const std::string& what) const;

  sqlite3* db = nullptr;
};

}  // namespace scores

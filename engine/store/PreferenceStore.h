// The preference store: string keys and values in one SQLite file, every set durable.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Design note: reads go to SQLite every time rather than to a copy in memory. Its page cache
// makes them cheap, and there is a single source of truth, so a failed write cannot leave a
// value in memory that the file does not hold.
//
// A file that cannot be used is never deleted: it is moved aside (with its -wal, -journal and
// -shm companions) and a fresh store takes its place. When not even a fresh file can be made,
// the store lives in memory for this run so the game still plays.
//
// Used from the game thread only.
class PreferenceStore {
 public:
  // Opens, creating folders and file as needed, the store at `file` (e.g. DATA_DIR/prefs.sqlite).
  explicit PreferenceStore(std::filesystem::path file);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool HasKey(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  // Durable when it returns true; false (and an error line) when the write failed, and then
  // the previous value stays readable.
  bool SetString(const std::string& key, const std::string& value);
  // Removes every key in one transaction.
  void DeleteAll();
  // Folds the write-ahead log into the main file; every set is already durable without it.
  void Flush();
  const std::filesystem::path& File() const;

 private:
  enum class Outcome { Ready, Unreadable, Unavailable };

  bool OpenOnDisk();
  void OpenInMemory();
  Outcome Attach(bool inMemory, std::string& reason);
  int Prepare(std::string& reason);
  void Detach();
  std::optional<std::string> Lookup(const std::string& key) const;

  std::filesystem::path file;
  sqlite3* db = nullptr;  // null only if even an in-memory database could not be made
  sqlite3_stmt* selectValue = nullptr;
  sqlite3_stmt* upsertValue = nullptr;
  sqlite3_stmt* deleteAll = nullptr;
};

}  // namespace engine

// The preference store: string keys and values in one SQLite file, every set durable.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Design note: reads go to SQLite every time rather than to a copy in memory. Its page cache
// makes them cheap, and there is a single source of truth, so a failed write cannot leave a
// value in memory that the file does not hold.
//
// Only a damaged file (not a database, corrupt, failing its integrity check) is moved aside,
// with its -wal, -journal and -shm companions, and a fresh store takes its place; it is never
// deleted. A file that is only unavailable (a full disk, no permission to write, a lock held
// by another program, an I/O error) is left exactly as it is: the store reads it read-only
// (or, when even that needs a file it cannot make, as an immutable file), saves nothing, and
// tries to open it for writing again at later saves. When no file can be read or made at
// all, the store lives in memory for this run so the game still plays.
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
  // False while the file is only read, until a later save finds it writable again.
  bool IsWritable() const;
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  // Durable when it returns true; false (and an error line) when the write failed, and then
  // the previous value stays readable.
  bool SetString(const std::string& key, const std::string& value);
  // Every pair in one commit, so one sync: durable together when it returns true; false (and
  // an error line) when the write failed, and then every previous value stays readable.
  bool SetStrings(const std::vector<std::pair<std::string, std::string>>& values);
  // Removes every key in one transaction.
  void DeleteAll();
  // Folds the write-ahead log into the main file; every set is already durable without it.
  void Flush();
  const std::filesystem::path& File() const;
  // Successful sets and delete-alls so far: a platform that copies the file elsewhere after
  // saves (a browser's storage) copies when this has moved.
  unsigned long Writes() const { return writes; }

 private:
  enum class Outcome { Ready, Unreadable, Unavailable };
  enum class Access { ReadWrite, ReadOnly, Immutable, InMemory };

  struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* selectValue = nullptr;
    sqlite3_stmt* upsertValue = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
  };

  bool OpenOnDisk();
  bool OpenForReading(const std::string& whyNotWritable);
  void OpenInMemory();
  Outcome Attach(Access access, Connection& into, std::string& reason) const;
  static int Prepare(Connection& connection, std::string& reason);
  static void Detach(Connection& connection);
  bool CanWrite();
  std::optional<std::string> Lookup(const std::string& key) const;
  // Runs the upsert for one pair; the error line names the key when it fails.
  bool Upsert(const std::string& key, const std::string& value);

  std::filesystem::path file;
  Connection current;  // its db is null only if even an in-memory database could not be made
  Access access = Access::InMemory;
  std::chrono::steady_clock::time_point nextWriteAttempt;  // while read-only
  unsigned long writes = 0;
};

}  // namespace engine

#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace platform {

// Key-value settings store on SQLite. Texts and integers live in one table
// (settings(key TEXT PRIMARY KEY, value)); SQLite's own typing tells them apart.
// Writes are staged and become one committed transaction on Flush(), so a set of
// values flushed together is never torn by a crash or power loss.
class Store {
 public:
  // Opens (or creates) the store at `file`. A file that is not a readable store
  // is moved aside to "<file>.corrupt-<n>" with a log line, and a fresh one is
  // created in its place. An empty path gives a store in memory.
  static std::unique_ptr<Store> Open(const std::filesystem::path& file);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  bool HasKey(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  int GetInt(const std::string& key, int fallback = 0) const;
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Commits every staged change in one transaction. Returns false (and logs)
  // when the disk refuses the write; the staged changes are kept for a retry.
  bool Flush();

  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<std::monostate, int, std::string>;  // monostate: deleted
  Store() = default;
  std::optional<Value> Read(const std::string& key) const;
  bool Prepare();

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  std::map<std::string, Value> staged_;
  bool clearAll_ = false;
};

}  // namespace platform

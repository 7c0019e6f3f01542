#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace platform {

// Key-value settings store on SQLite. Texts and 64-bit integers live in one table
// (settings(key TEXT PRIMARY KEY NOT NULL, value)); SQLite's own typing tells them
// apart. Every value is read into memory when the store opens; writes are staged
// and become one committed transaction on Flush(), so values flushed together are
// never torn by a crash or power loss.
//
// The store never throws progress away. Only a file that SQLite calls corrupt or
// not a database is moved aside (and one the caller sets aside), to "<file>.corrupt-<n>" together with its
// -wal, -shm and -journal. A file that is busy, locked, full, read-only or of the wrong shape keeps its
// content: the game plays from memory with a log line, and when the file could be read at all, the changes
// are written as soon as it takes them again. What is no store of ours (a FIFO, a device, a folder, a
// database of another program) is refused: it is neither read nor written.
class Store {
 public:
  enum class Access {
    readWrite,
    readOnly,  // reads the file and never writes, creates or moves anything; changes stay in memory
  };
  static constexpr std::chrono::milliseconds defaultBusyWait{5000};

  // Opens (or creates) the store at `file`; an empty path gives a store in memory.
  // `busyWait` bounds how long a lock held by another program is waited for.
  static std::unique_ptr<Store> Open(const std::filesystem::path& file, Access access = Access::readWrite,
                                     std::chrono::milliseconds busyWait = defaultBusyWait);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  using Value = std::variant<std::int64_t, std::string>;
  // Every key with its value, the staged changes included.
  const std::map<std::string, Value>& values() const { return values_; }
  bool HasKey(const std::string& key) const;
  // The value when it is of the asked kind.
  std::optional<std::string> FindString(const std::string& key) const;
  std::optional<std::int64_t> FindInt(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  std::int64_t GetInt(const std::string& key, std::int64_t fallback = 0) const;
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, std::int64_t value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Commits every staged change in one transaction. Returns false (and logs) when
  // the file does not take them; they stay staged and go with the next Flush.
  // Inside a Batch it only stages.
  bool Flush();
  // True when every change so far is in the file (always true in memory).
  bool Saved() const { return pending_.empty() && !clearAll_; }
  // True when changes go to the file (or the store is in memory by design); false
  // while they are kept in memory only, for the reason logged.
  bool Writable() const { return link_ == Link::memory || link_ == Link::open; }

  // Changes made while one lives commit together, in one transaction, when the
  // outermost one ends.
  class [[nodiscard]] Batch {
   public:
    explicit Batch(Store& store) : store_(store) { ++store_.batchDepth_; }
    ~Batch() {
      if (--store_.batchDepth_ == 0) store_.Flush();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Store& store_;
  };

  // Why the file was refused (not a regular file, a database of another program):
  // nothing is read from it or written to it. Empty when it was not.
  const std::string& refusal() const { return refusal_; }

  // Keeps the file as it is under "<file>.aside-<n>" (with its side files), with a
  // log line that says it `why`, and goes on with a fresh file in its place. A
  // store in memory starts empty. False, and nothing written, when the store is
  // read only or the file cannot be moved (then nothing is written to it either),
  // with a log line.
  bool SetAside(const std::string& why);

  const std::filesystem::path& file() const { return file_; }

 private:
  // What Flush does with the file.
  enum class Link {
    memory,    // no file
    open,      // connected and read: changes are written
    retrying,  // read, but not connected now: changes are written once it connects again
    never,     // unread, read only or of the wrong shape: changes stay in memory
  };
  class Connection;

  Store() = default;
  void OpenFile();
  // Leaves the file alone for good, with a log line saying why.
  void Refuse(const std::string& why);
  // A connection for writing to a file read before.
  bool Connect();
  // How long writes wait for another program's lock from now on.
  void WaitForLocks(std::chrono::milliseconds wait);
  // Commits the pending changes; a file found corrupt is moved aside and gets them all.
  bool Write(bool mayMoveAside);

  std::filesystem::path file_;
  Access access_ = Access::readWrite;
  std::chrono::milliseconds busyWait_{0};
  std::chrono::milliseconds lockWait_{0};  // busyWait_, or none while writes fail
  std::unique_ptr<Connection> connection_;
  Link link_ = Link::memory;
  std::map<std::string, Value> values_;
  // Changes not yet in the file: a value, or nothing for a deleted key.
  std::map<std::string, std::optional<Value>> pending_;
  bool clearAll_ = false;
  std::string refusal_;
  bool failing_ = false;  // the last write failed (logged once a streak)
  int batchDepth_ = 0;
};

}  // namespace platform

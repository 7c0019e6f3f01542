#include "platform/Store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/Log.hpp"

namespace platform {
namespace fs = std::filesystem;

namespace {

// A failed SQLite step: its primary result code and a line for the log.
struct Failure {
  int code = SQLITE_OK;
  std::string what;
  bool wrongShape = false;
  bool foreign = false;  // a database of another program: no settings table, other tables
  bool corrupt() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }
  bool busy() const { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }
};

Failure FailureOf(sqlite3* db, const std::string& step) {
  if (!db) return {SQLITE_NOMEM, step + ": out of memory"};
  const int code = sqlite3_extended_errcode(db) & 0xff;
  return {code == SQLITE_OK ? SQLITE_ERROR : code, step + ": " + sqlite3_errmsg(db)};
}

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  int rc;
  Statement(sqlite3* db, const char* sql) : rc(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr)) {}
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

const char* const tableColumns = " (key TEXT PRIMARY KEY NOT NULL, value)";
const char* const putSql =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// SQLite's file layer keeps full path names in 512 bytes. A file with a longer
// name is opened through its folder's descriptor as /proc/self/fd/N/NAME, under
// a file layer that keeps that name as it is instead of resolving the link.
constexpr std::size_t longestPlainName = 500;
const char* const folderLayer = "velora-folder";

sqlite3_vfs* baseLayer = nullptr;

int KeepFolderName(sqlite3_vfs*, const char* name, int size, char* out) {
  static constexpr std::string_view prefix = "/proc/self/fd/";
  if (std::string_view(name).substr(0, prefix.size()) == prefix) {
    if (std::strlen(name) >= static_cast<std::size_t>(size)) return SQLITE_CANTOPEN;
    std::strcpy(out, name);
    return SQLITE_OK;
  }
  return baseLayer->xFullPathname(baseLayer, name, size, out);
}

bool RegisterFolderLayer() {
  static const bool registered = [] {
    baseLayer = sqlite3_vfs_find(nullptr);
    if (!baseLayer) return false;
    static sqlite3_vfs layer = *baseLayer;  // its own calls read the base layer's pAppData
    layer.pNext = nullptr;
    layer.zName = folderLayer;
    layer.xFullPathname = KeepFolderName;
    return sqlite3_vfs_register(&layer, 0) == SQLITE_OK;
  }();
  return registered;
}

// "file:" URI of a path: everything but unreserved characters and "/" escaped.
std::string Uri(const std::string& path, const char* query) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  if (query && *query) uri.append("?").append(query);
  return uri;
}

fs::path SideFile(const fs::path& file, const char* suffix) {
  fs::path side = file;
  side += suffix;
  return side;
}

constexpr const char* sideSuffixes[] = {"-wal", "-shm", "-journal"};

// Moves the file and its side files to "<file>.<label>-<n>" (side files keep their
// suffix after it), side files first, so that the file never stays behind without
// its log. Nothing is deleted: when a rename fails, what moved is moved back.
// `why` ends the log line.
bool MoveAside(const fs::path& file, const char* label, const std::string& why) {
  std::error_code ec;
  fs::path target;
  for (int n = 1;; ++n) {
    target = file;
    target += "." + std::string(label) + "-" + std::to_string(n);
    bool free = !fs::exists(target, ec);
    for (const char* suffix : sideSuffixes) free = free && !fs::exists(SideFile(target, suffix), ec);
    if (free) break;
  }
  std::vector<std::pair<fs::path, fs::path>> moved;
  auto move = [&](const fs::path& from, const fs::path& to) {
    if (!fs::exists(from, ec)) return true;
    fs::rename(from, to, ec);
    if (ec) {
      Log("store: cannot move " + from.string() + " to " + to.string() + ": " + ec.message());
      return false;
    }
    moved.emplace_back(from, to);
    return true;
  };
  bool ok = true;
  for (const char* suffix : sideSuffixes) ok = ok && move(SideFile(file, suffix), SideFile(target, suffix));
  ok = ok && move(file, target);
  if (ok) {
    Log("store: " + file.string() + " " + why + "; moved it (with its -wal and -shm) to " + target.string() +
        " and starting from defaults");
    return true;
  }
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
    fs::rename(it->second, it->first, ec);
    if (ec) Log("store: cannot move " + it->second.string() + " back: " + ec.message());
  }
  return false;
}

// Why `file` or one of its side files is no file SQLite may open (a FIFO would
// hang the open, a device be read without end); empty when each is a regular
// file or absent.
std::string NotAFile(const fs::path& file) {
  std::vector<fs::path> paths{file};
  for (const char* suffix : sideSuffixes) paths.push_back(SideFile(file, suffix));
  for (const fs::path& path : paths) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::regular) continue;
    if (ec) return path.string() + " cannot be looked at (" + ec.message() + ")";
    const char* kind = "not a regular file";
    switch (status.type()) {
      case fs::file_type::directory:
        kind = "a folder";
        break;
      case fs::file_type::fifo:
        kind = "a FIFO";
        break;
      case fs::file_type::socket:
        kind = "a socket";
        break;
      case fs::file_type::character:
      case fs::file_type::block:
        kind = "a device";
        break;
      default:
        break;
    }
    return path.string() + " is " + kind + ", not a regular file";
  }
  return {};
}

}  // namespace

class Store::Connection {
 public:
  sqlite3* db = nullptr;

  // Opens `file` with SQLite `flags` and the URI `query`; nullptr and `failure` when it cannot.
  static std::unique_ptr<Connection> Open(const fs::path& file, int flags, const char* query,
                                          std::chrono::milliseconds busyWait, Failure& failure) {
    std::unique_ptr<Connection> connection(new Connection());
    std::string name = file.string();
    const char* layer = nullptr;
    std::error_code ec;
    const fs::path absolute = fs::weakly_canonical(fs::absolute(file, ec), ec);
    if ((ec ? name : absolute.string()).size() > longestPlainName) {
      connection->folder_ = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (connection->folder_ < 0 || !RegisterFolderLayer()) {
        failure = {SQLITE_CANTOPEN, "open " + file.parent_path().string() + ": " + std::strerror(errno)};
        return nullptr;
      }
      name = "/proc/self/fd/" + std::to_string(connection->folder_) + "/" + file.filename().string();
      layer = folderLayer;
    }
    if (sqlite3_open_v2(Uri(name, query).c_str(), &connection->db, flags | SQLITE_OPEN_URI, layer) !=
        SQLITE_OK) {
      failure = FailureOf(connection->db, "open");
      return nullptr;
    }
    sqlite3_extended_result_codes(connection->db, 1);
    sqlite3_busy_timeout(connection->db, static_cast<int>(busyWait.count()));
    connection->busyWait_ = busyWait;
    return connection;
  }

  // Closing then leaves the -wal as it is: its frames stay with a file about to be moved aside.
  void KeepLogOnClose() { sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

  ~Connection() {
    sqlite3_close_v2(db);
    if (folder_ >= 0) ::close(folder_);
  }

  bool Exec(const char* sql, Failure& failure) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    failure = FailureOf(db, sql);
    return false;
  }

  // Makes the file a store in WAL mode with the settings table, and checks that
  // the table takes writes. SQLite reports some locks at once instead of waiting
  // for them (another process turning a fresh file to WAL): those are tried
  // again until the connection's wait for locks is spent.
  bool Prepare(Failure& failure) {
    const auto deadline = std::chrono::steady_clock::now() + busyWait_;
    while (!PrepareOnce(failure)) {
      if (!failure.busy() || std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  bool PrepareOnce(Failure& failure) {
    // a table of another shape is found before anything is written to the file
    int rc;
    {
      Statement schema(db, "SELECT type FROM sqlite_schema WHERE name = 'settings'");
      rc = schema.rc == SQLITE_OK ? sqlite3_step(schema.stmt) : schema.rc;
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      failure = FailureOf(db, "read the schema");
      return false;
    }
    if (rc == SQLITE_ROW && !TakesWrites(failure)) return false;
    if (rc == SQLITE_DONE && Foreign(failure)) return false;
    return Exec("PRAGMA journal_mode=WAL", failure) && Exec("PRAGMA synchronous=FULL", failure) &&
           Exec((std::string("CREATE TABLE IF NOT EXISTS settings") + tableColumns).c_str(), failure) &&
           TakesWrites(failure);
  }

  // True (with `failure`) when the file, which has no settings table, holds
  // tables of its own: a database of another program, which is left alone.
  bool Foreign(Failure& failure) {
    // (a settings table another game has just made is ours)
    Statement others(
        db, "SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%' AND name <> 'settings' LIMIT 1");
    const int rc = others.rc == SQLITE_OK ? sqlite3_step(others.stmt) : others.rc;
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
      failure = FailureOf(db, "read the schema");
      return true;
    }
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(others.stmt, 0));
    failure = {SQLITE_ERROR,
               std::string("it holds the table ") + (name ? name : "") + " and no settings table"};
    failure.foreign = true;
    return true;
  }

  bool TakesWrites(Failure& failure) {
    Statement put(db, putSql);
    if (put.rc == SQLITE_OK) return true;
    failure = FailureOf(db, "settings");
    failure.wrongShape = failure.code == SQLITE_ERROR;
    return false;
  }

  // Every row of the table. Values of other kinds than text and integer read as absent.
  bool ReadAll(std::map<std::string, Value>& values, const std::string& fileName, Failure& failure) {
    Statement all(db, "SELECT key, value FROM settings");
    if (all.rc != SQLITE_OK) {
      failure = FailureOf(db, "read settings");
      if (failure.code != SQLITE_ERROR) return false;
      // a file that another process has made but not yet given its table holds nothing
      Statement schema(db, "SELECT 1 FROM sqlite_schema WHERE name = 'settings'");
      const int found = schema.rc == SQLITE_OK ? sqlite3_step(schema.stmt) : schema.rc;
      if (found == SQLITE_DONE) return !Foreign(failure);
      if (found != SQLITE_ROW) {
        failure = FailureOf(db, "read the schema");
        return false;
      }
      failure.wrongShape = true;
      return false;
    }
    int rc;
    while ((rc = sqlite3_step(all.stmt)) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 0));
      if (!key) continue;
      switch (sqlite3_column_type(all.stmt, 1)) {
        case SQLITE_INTEGER:
          values[key] = static_cast<std::int64_t>(sqlite3_column_int64(all.stmt, 1));
          break;
        case SQLITE_TEXT: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 1));
          values[key] = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(all.stmt, 1)));
          break;
        }
        default:
          Log("store: " + fileName + ": the value of \"" + key +
              "\" is neither text nor an integer; it reads as absent");
      }
    }
    if (rc == SQLITE_DONE) return true;
    failure = FailureOf(db, "read settings");
    return false;
  }

 private:
  Connection() = default;
  int folder_ = -1;
  std::chrono::milliseconds busyWait_{0};
};

std::unique_ptr<Store> Store::Open(const fs::path& file, Access access, std::chrono::milliseconds busyWait) {
  std::unique_ptr<Store> store(new Store());
  store->file_ = file;
  store->access_ = access;
  store->busyWait_ = busyWait;
  store->lockWait_ = busyWait;
  if (!file.empty()) store->OpenFile();
  return store;
}

void Store::OpenFile() {
  const std::string name = file_.string();
  std::error_code ec;
  Failure failure;
  if (std::string why = NotAFile(file_); !why.empty()) {
    Refuse(why);
    return;
  }
  if (access_ == Access::readWrite) {
    if (!file_.parent_path().empty()) fs::create_directories(file_.parent_path(), ec);
    for (int attempt = 0; attempt < 2; ++attempt) {
      connection_ =
          Connection::Open(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "", busyWait_, failure);
      if (connection_ && connection_->Prepare(failure) && connection_->ReadAll(values_, name, failure)) {
        link_ = Link::open;
        return;
      }
      if (connection_ && failure.corrupt()) connection_->KeepLogOnClose();
      connection_.reset();
      values_.clear();
      if (!failure.corrupt() || attempt == 1 ||
          !MoveAside(file_, "corrupt", "is not a readable settings store"))
        break;
    }
  }

  // Not writable now (or not to be written): read what it holds, where it can be read.
  const bool exists = fs::exists(file_, ec) || fs::exists(SideFile(file_, "-wal"), ec);
  bool read = !exists && !ec;
  Failure readFailure = failure;
  if (exists) {
    auto sideEmpty = [&](const char* suffix) {
      std::error_code sideError;
      const fs::path side = SideFile(file_, suffix);
      return !fs::exists(side, sideError) || fs::file_size(side, sideError) == 0;
    };
    // With no log of changes beside it the file alone holds everything and is read
    // as an unchanging file, which makes no -wal or -shm. A reader has to go that
    // way too where the folder or the disk takes no -shm.
    const bool whole = sideEmpty("-wal") && sideEmpty("-journal");
    auto readWith = [&](const char* query) {
      values_.clear();
      auto reader = Connection::Open(file_, SQLITE_OPEN_READONLY, query, busyWait_, readFailure);
      return reader && reader->ReadAll(values_, name, readFailure);
    };
    if (access_ == Access::readOnly && whole) {
      read = readWith("immutable=1");
    } else {
      read = readWith("mode=ro");
      if (!read && whole && !readFailure.busy() && !readFailure.corrupt() && !readFailure.wrongShape)
        read = readWith("immutable=1");
    }
    if (!read) values_.clear();
  }

  if (failure.foreign || readFailure.foreign) {
    Refuse(name + " is not a settings store: " + (failure.foreign ? failure : readFailure).what);
    return;
  }
  if (access_ == Access::readOnly) {
    link_ = Link::never;
    if (exists && !read)
      Log("store: cannot read " + name + " (" + readFailure.what +
          "); reading the defaults and leaving the file as it is");
    return;
  }
  if (failure.wrongShape || readFailure.wrongShape) {
    link_ = Link::never;
    Log("store: " + name + ": the table settings has the wrong shape (" + failure.what +
        "); expected CREATE TABLE settings" + tableColumns + ". Playing from memory" +
        (read ? " with its values" : " with the defaults") + "; nothing is written to it");
    return;
  }
  if (read) {
    link_ = Link::retrying;
    Log("store: cannot open " + name + " for writing (" + failure.what + "); playing from memory with " +
        (exists ? "its values" : "the defaults") + "; changes are written when it takes them again");
  } else {
    link_ = Link::never;
    Log("store: cannot read " + name + " (" + readFailure.what +
        "); playing from memory with the defaults. " +
        "The file is left as it is and this session's progress is not written to it");
  }
}

void Store::Refuse(const std::string& why) {
  values_.clear();
  link_ = Link::never;
  refusal_ = why;
  Log("store: " + why + "; it is left as it is and nothing is read from it or written to it");
}

bool Store::SetAside(const std::string& why) {
  if (link_ == Link::memory) {
    values_.clear();
    pending_.clear();
    clearAll_ = false;
    return true;
  }
  if (access_ == Access::readOnly || link_ == Link::never) {
    Log("store: " + file_.string() + " " + why + "; it stays as it is");
    return false;
  }
  connection_.reset();
  if (!MoveAside(file_, "aside", why)) {
    link_ = Link::never;  // the file stays, and is not written over
    values_.clear();
    Log("store: " + file_.string() + " " + why +
        " and cannot be moved aside; playing from memory, writing nothing");
    return false;
  }
  values_.clear();
  pending_.clear();
  clearAll_ = false;
  failing_ = false;
  OpenFile();
  return true;
}

Store::~Store() {
  // the last try waits for a lock as long as opening does
  WaitForLocks(busyWait_);
  batchDepth_ = 0;
  Flush();
  if (!Saved() && link_ != Link::never)
    Log("store: " + std::to_string(pending_.size()) + " change(s) could not be written to " + file_.string());
}

std::optional<std::string> Store::FindString(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
  return std::nullopt;
}

std::optional<std::int64_t> Store::FindInt(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const auto* number = std::get_if<std::int64_t>(&it->second)) return *number;
  return std::nullopt;
}

bool Store::HasKey(const std::string& key) const { return values_.count(key) > 0; }

std::string Store::GetString(const std::string& key, const std::string& fallback) const {
  return FindString(key).value_or(fallback);
}

std::int64_t Store::GetInt(const std::string& key, std::int64_t fallback) const {
  return FindInt(key).value_or(fallback);
}

void Store::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  pending_[key] = Value(value);
}

void Store::SetInt(const std::string& key, std::int64_t value) {
  values_[key] = value;
  pending_[key] = Value(value);
}

void Store::DeleteKey(const std::string& key) {
  values_.erase(key);
  pending_[key] = std::nullopt;
}

void Store::DeleteAll() {
  values_.clear();
  pending_.clear();
  clearAll_ = true;
}

void Store::WaitForLocks(std::chrono::milliseconds wait) {
  lockWait_ = wait;
  if (connection_) sqlite3_busy_timeout(connection_->db, static_cast<int>(wait.count()));
}

bool Store::Connect() {
  Failure failure;
  connection_ = Connection::Open(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "", lockWait_, failure);
  if (connection_ && connection_->Prepare(failure)) return true;
  connection_.reset();
  return false;
}

bool Store::Write(bool mayMoveAside) {
  Failure failure;
  Connection& c = *connection_;
  bool ok = c.Exec("BEGIN IMMEDIATE", failure);
  ok = ok && (!clearAll_ || c.Exec("DELETE FROM settings", failure));
  Statement put(c.db, putSql);
  Statement del(c.db, "DELETE FROM settings WHERE key = ?1");
  if (ok && (put.rc != SQLITE_OK || del.rc != SQLITE_OK)) {
    failure = FailureOf(c.db, "prepare");
    ok = false;
  }
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* s = value ? put.stmt : del.stmt;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
      if (const auto* number = std::get_if<std::int64_t>(&*value)) sqlite3_bind_int64(s, 2, *number);
      if (const auto* text = std::get_if<std::string>(&*value))
        sqlite3_bind_text(s, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(s) != SQLITE_DONE) {
      failure = FailureOf(c.db, "write " + key);
      ok = false;
    }
  }
  if (ok && c.Exec("COMMIT", failure)) return true;
  if (!sqlite3_get_autocommit(c.db)) sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
  if (failure.corrupt() && mayMoveAside) {
    // Everything the game holds goes into a fresh file in its place.
    connection_->KeepLogOnClose();
    connection_.reset();
    link_ = Link::retrying;
    if (MoveAside(file_, "corrupt", "is not a readable settings store") && Connect()) {
      link_ = Link::open;
      pending_.clear();
      for (const auto& [key, value] : values_) pending_[key] = value;
      clearAll_ = true;
      return Write(false);
    }
  }
  if (!failing_)
    Log("store: cannot write to " + file_.string() + " (" + failure.what + "); " +
        std::to_string(pending_.size()) + " change(s) kept in memory until it takes them");
  failing_ = true;
  return false;
}

bool Store::Flush() {
  if (batchDepth_ > 0 || Saved()) return true;
  if (link_ == Link::memory) {
    pending_.clear();
    clearAll_ = false;
    return true;
  }
  if (link_ == Link::never) return false;
  if (link_ == Link::retrying) {
    if (!Connect()) {
      WaitForLocks(std::chrono::milliseconds(0));
      return false;
    }
    link_ = Link::open;
  }
  if (!Write(true)) {
    // later attempts do not wait for a lock: a save must not stall the game again
    WaitForLocks(std::chrono::milliseconds(0));
    return false;
  }
  pending_.clear();
  clearAll_ = false;
  if (failing_) Log("store: " + file_.string() + " takes changes again; the kept ones are written");
  failing_ = false;
  WaitForLocks(busyWait_);
  return true;
}

}  // namespace platform

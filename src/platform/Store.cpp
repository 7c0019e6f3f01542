#include "platform/Store.hpp"

#include <sqlite3.h>

#include <system_error>

#include "platform/Log.hpp"

namespace platform {
namespace {

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

bool Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  Log(std::string("store: ") + sql + ": " + (error ? error : "unknown error"));
  sqlite3_free(error);
  return false;
}

void MoveAside(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  for (int n = 1;; ++n) {
    fs::path target = file;
    target += ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (fs::exists(target, ec)) continue;
    fs::rename(file, target, ec);
    if (ec) {
      Log("store: cannot move " + file.string() + " aside (" + ec.message() + "); removing it");
      fs::remove(file, ec);
    } else {
      Log("store: " + file.string() + " is not a readable settings store; moved it to " +
          target.string() + " and starting from defaults");
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      fs::path side = file;
      side += suffix;
      fs::remove(side, ec);
    }
    return;
  }
}

}  // namespace

std::unique_ptr<Store> Store::Open(const std::filesystem::path& file) {
  std::unique_ptr<Store> store(new Store());
  store->file_ = file;
  if (!file.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (store->Prepare()) return store;
    if (file.empty() || attempt == 1) break;
    MoveAside(file);
  }
  Log("store: cannot open " + file.string() + "; progress is kept in memory only");
  store->file_.clear();
  if (!store->Prepare()) return nullptr;
  return store;
}

bool Store::Prepare() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  const std::string name = file_.empty() ? ":memory:" : file_.string();
  if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Log("store: cannot open " + name + ": " + sqlite3_errmsg(db_));
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  bool ok = Exec(db_, "PRAGMA journal_mode=WAL") && Exec(db_, "PRAGMA synchronous=FULL") &&
            Exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)");
  if (ok) {
    Statement check(db_, "PRAGMA quick_check");
    ok = check.stmt && sqlite3_step(check.stmt) == SQLITE_ROW &&
         std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0))) == "ok";
    Statement probe(db_, "SELECT count(*) FROM settings");
    ok = ok && probe.stmt && sqlite3_step(probe.stmt) == SQLITE_ROW;
  }
  if (!ok) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
  return ok;
}

Store::~Store() {
  Flush();
  sqlite3_close(db_);
}

std::optional<Store::Value> Store::Read(const std::string& key) const {
  if (auto it = staged_.find(key); it != staged_.end()) return it->second;
  if (clearAll_) return std::nullopt;
  Statement q(db_, "SELECT value FROM settings WHERE key = ?1");
  if (!q.stmt) return std::nullopt;
  sqlite3_bind_text(q.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(q.stmt) != SQLITE_ROW) return std::nullopt;
  switch (sqlite3_column_type(q.stmt, 0)) {
    case SQLITE_INTEGER:
      return Value(static_cast<int>(sqlite3_column_int64(q.stmt, 0)));
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0));
      return Value(std::string(text, static_cast<size_t>(sqlite3_column_bytes(q.stmt, 0))));
    }
    default:
      return std::nullopt;
  }
}

bool Store::HasKey(const std::string& key) const {
  auto value = Read(key);
  return value && !std::holds_alternative<std::monostate>(*value);
}

std::string Store::GetString(const std::string& key, const std::string& fallback) const {
  auto value = Read(key);
  if (value && std::holds_alternative<std::string>(*value)) return std::get<std::string>(*value);
  return fallback;
}

int Store::GetInt(const std::string& key, int fallback) const {
  auto value = Read(key);
  if (value && std::holds_alternative<int>(*value)) return std::get<int>(*value);
  return fallback;
}

void Store::SetString(const std::string& key, const std::string& value) { staged_[key] = value; }
void Store::SetInt(const std::string& key, int value) { staged_[key] = value; }
void Store::DeleteKey(const std::string& key) { staged_[key] = std::monostate{}; }

void Store::DeleteAll() {
  staged_.clear();
  clearAll_ = true;
}

bool Store::Flush() {
  if (!db_ || (staged_.empty() && !clearAll_)) return true;
  if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
  bool ok = !clearAll_ || Exec(db_, "DELETE FROM settings");
  Statement put(db_, "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  Statement del(db_, "DELETE FROM settings WHERE key = ?1");
  ok = ok && put.stmt && del.stmt;
  for (auto it = staged_.begin(); ok && it != staged_.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* s = std::holds_alternative<std::monostate>(value) ? del.stmt : put.stmt;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int64(s, 2, *i);
    if (const auto* t = std::get_if<std::string>(&value))
      sqlite3_bind_text(s, 2, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    ok = sqlite3_step(s) == SQLITE_DONE;
    if (!ok) Log("store: cannot write " + key + ": " + sqlite3_errmsg(db_));
  }
  if (ok && Exec(db_, "COMMIT")) {
    staged_.clear();
    clearAll_ = false;
    return true;
  }
  Exec(db_, "ROLLBACK");
  return false;
}

}  // namespace platform

/*
 * Runs SQL on one SQLite handle and returns results as rows of text. A statement is prepared at
 * its first use, kept under its name and reused until the destructor frees it. Failed prepares,
 * steps and scripts are logged and reach the caller as an empty optional or false. The handle is
 * opened without SQLite's own mutex, so one thread at a time may use it.
 */
#include "SqliteConnection.hpp"

#include <sqlite3.h>

#include <map>

#include "platform/Log.hpp"

namespace score {
namespace {

class SqliteConnection final : public Connection {
 public:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  ~SqliteConnection() override {
    // Statements go first: sqlite3_close refuses a handle that still has some and leaves it open.
    for (auto& [name, statement] : prepared_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }

  std::optional<std::vector<Row>> Run(const Statement& statement, const std::vector<Value>& values) override {
    sqlite3_stmt* prepared = Prepare(statement);
    if (!prepared) return std::nullopt;
    sqlite3_reset(prepared);
    // Bindings outlast a reset: without this, a parameter left out of `values` would keep the
    // previous call's value instead of NULL.
    sqlite3_clear_bindings(prepared);
    for (std::size_t i = 0; i < values.size(); ++i) {
      const int index = static_cast<int>(i) + 1;
      if (const auto* text = std::get_if<std::string>(&values[i]))
        sqlite3_bind_text(prepared, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
      else
        sqlite3_bind_int64(prepared, index, std::get<std::int64_t>(values[i]));
    }
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(prepared)) == SQLITE_ROW) {
      Row& row = rows.emplace_back();
      for (int c = 0, n = sqlite3_column_count(prepared); c < n; ++c) {
        // The text is asked for before its length, because the conversion to text settles the byte
        // count. A number 42 arrives as "42", and NULL becomes an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(prepared, c));
        row.emplace_back(text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(prepared, c)))
                              : std::string());
      }
    }
    sqlite3_reset(prepared);
    // Rows read before a failing step are dropped: the caller gets the whole result or nothing.
    if (rc != SQLITE_DONE) {
      platform::Log(std::string("sqlite: ") + statement.name + ": " + sqlite3_errmsg(db_));
      return std::nullopt;
    }
    return rows;
  }

  bool Script(std::string_view sql) override {
    char* message = nullptr;
    if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    platform::Log(std::string("sqlite: ") + (message ? message : "script failed"));
    sqlite3_free(message);
    return false;
  }

  bool BeginSchemaChange() override { return Script("BEGIN IMMEDIATE"); }
  // One connection writes: the transactions take the numbers of the store's `changes` table in turn.
  std::optional<std::int64_t> ChangeNumber() override {
    // Raises and reads the counter in one statement: from 7 it becomes 8 and gives 8. A rollback
    // takes the number back too.
    static constexpr Statement kNext{"next_change", "UPDATE changes SET last = last + 1 RETURNING last"};
    return RunNumber(*this, kNext);
  }
  std::optional<std::int64_t> UnseenFrom() override {
    static constexpr Statement kUnseen{"unseen_change", "SELECT last + 1 FROM changes"};
    return RunNumber(*this, kUnseen);
  }

 private:
  sqlite3_stmt* Prepare(const Statement& statement) {
    // The name alone is the key, so each name must stand for one SQL text. A failed prepare is not
    // kept and is tried again at the next call.
    auto found = prepared_.find(statement.name);
    if (found != prepared_.end()) return found->second;
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v3(db_, statement.sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) !=
        SQLITE_OK) {
      platform::Log(std::string("sqlite: ") + statement.name + ": " + sqlite3_errmsg(db_));
      return nullptr;
    }
    prepared_.emplace(statement.name, prepared);
    return prepared;
  }

  sqlite3* db_;
  std::map<std::string, sqlite3_stmt*> prepared_;
};

}  // namespace

std::unique_ptr<Connection> OpenSqlite(const std::string& path, Access access, std::string& error) {
  sqlite3* db = nullptr;
  const int flags =
      (access == Access::write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
      SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the message and has to be closed
    // after reading it.
    error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  auto connection = std::make_unique<SqliteConnection>(db);
  // Another program writing the file (an operator's edit) is waited for instead of failing.
  sqlite3_busy_timeout(db, 5000);
  // a commit survives a crash of the server
  if (access == Access::write && !connection->Script("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL")) {
    error = "cannot use " + path + " as a database";
    return nullptr;
  }
  return connection;
}

}  // namespace score

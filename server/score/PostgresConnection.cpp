/*
 * Runs prepared statements and scripts on one libpq connection, which the class owns and closes.
 * OpenPostgres connects and sets up the session before handing it out. Run prepares a statement at
 * its first use, sends the values as text and copies the rows out. When it fails, Failed logs the
 * reason and reopens a lost connection.
 */
#include "PostgresConnection.hpp"

#include <libpq-fe.h>

#include <set>

#include "platform/Log.hpp"

namespace score {
namespace {

// The first line of the server's message, without the address or any value of the request.
std::string Message(PGconn* db) {
  std::string message = PQerrorMessage(db);
  if (const auto end = message.find('\n'); end != std::string::npos) message.resize(end);
  return message;
}

class PostgresConnection final : public Connection {
 public:
  explicit PostgresConnection(PGconn* db) : db_(db) {}
  ~PostgresConnection() override { PQfinish(db_); }

  std::optional<std::vector<Row>> Run(const Statement& statement, const std::vector<Value>& values) override {
    // The name alone decides, so statements with different SQL must not share one: the second
    // would run the SQL of the first.
    if (!prepared_.contains(statement.name)) {
      PGresult* result = PQprepare(db_, statement.name, statement.sql, 0, nullptr);
      const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
      PQclear(result);
      if (!ok) return Failed(statement);
      prepared_.insert(statement.name);
    }
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const Value& value : values)
      texts.push_back(std::holds_alternative<std::string>(value)
                          ? std::get<std::string>(value)
                          : std::to_string(std::get<std::int64_t>(value)));
    std::vector<const char*> pointers;
    std::vector<int> lengths;
    // The pointers refer into texts, which must stay unchanged until the call below has returned.
    for (const std::string& text : texts) {
      pointers.push_back(text.c_str());
      lengths.push_back(static_cast<int>(text.size()));
    }
    // The null format array and the final 0 select text both ways, so numbers come back as decimal
    // strings too.
    PGresult* result = PQexecPrepared(db_, statement.name, static_cast<int>(texts.size()), pointers.data(),
                                      lengths.data(), nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
      PQclear(result);
      return Failed(statement);
    }
    // The fields are copied because libpq's pointers die with PQclear. An SQL NULL arrives as an
    // empty string.
    std::vector<Row> rows(static_cast<std::size_t>(PQntuples(result)));
    for (int r = 0; r < PQntuples(result); ++r)
      for (int c = 0; c < PQnfields(result); ++c)
        rows[static_cast<std::size_t>(r)].emplace_back(PQgetvalue(result, r, c),
                                                       static_cast<std::size_t>(PQgetlength(result, r, c)));
    PQclear(result);
    return rows;
  }

  bool Script(std::string_view sql) override {
    // PQexec takes several statements and returns the last result, or the error at which it
    // stopped, so one check covers the whole script.
    PGresult* result = PQexec(db_, std::string(sql).c_str());
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    PQclear(result);
    if (!ok) platform::Log("postgresql: " + Message(db_));
    return ok;
  }

  // One server at a time changes the schema: the others wait for its lock, then see its version.
  bool BeginSchemaChange() override { return Script("BEGIN; SELECT pg_advisory_xact_lock(7215)"); }
  // The transaction's own id; a read's snapshot names the oldest transaction still running.
  std::optional<std::int64_t> ChangeNumber() override {
    static constexpr Statement kNext{"next_change",
                                     "SELECT CAST(CAST(pg_current_xact_id() AS TEXT) AS BIGINT)"};
    return RunNumber(*this, kNext);
  }
  std::optional<std::int64_t> UnseenFrom() override {
    // With transaction 100 still running and 101 committed this gives 100: the ids below it have
    // all ended.
    static constexpr Statement kUnseen{
        "unseen_change", "SELECT CAST(CAST(pg_snapshot_xmin(pg_current_snapshot()) AS TEXT) AS BIGINT)"};
    return RunNumber(*this, kUnseen);
  }

 private:
  std::optional<std::vector<Row>> Failed(const Statement& statement) {
    // Logged before the reset, which replaces the connection's error text.
    platform::Log(std::string("postgresql: ") + statement.name + ": " + Message(db_));
    // A lost connection is opened again for the next request.
    if (PQstatus(db_) == CONNECTION_BAD) {
      PQreset(db_);
      // Prepared statements end with their session, so Run must prepare them again. The failed
      // statement itself is not repeated.
      prepared_.clear();
    }
    return std::nullopt;
  }

  PGconn* db_;
  std::set<std::string> prepared_;
};

}  // namespace

std::unique_ptr<Connection> OpenPostgres(const std::string& address, std::string& error) {
  PGconn* db = PQconnectdb(address.c_str());
  if (PQstatus(db) != CONNECTION_OK) {
    error = "cannot reach the PostgreSQL server: " + Message(db);
    // Even a failed connect leaves an object to free, and its message has to be copied first.
    PQfinish(db);
    return nullptr;
  }
  // From here on the wrapper closes db, also on the failed return below.
  auto connection = std::make_unique<PostgresConnection>(db);
  if (!connection->Script("SET client_min_messages = warning; SET client_encoding = 'UTF8'")) {
    error = "cannot set up the PostgreSQL session";
    return nullptr;
  }
  return connection;
}

}  // namespace score

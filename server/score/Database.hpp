#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace score {

// One bound value of a statement: a text or a whole number, never spliced into SQL.
using Value = std::variant<std::string, std::int64_t>;
using Row = std::vector<std::string>;

// A statement written once for every backend: parameters are $1, $2, … and each
// first appears in the order of its number.
struct Statement {
  const char* name;  // unique; a backend may prepare it once per connection under this name
  const char* sql;
};

// One connection to the store. Not shared between threads at once.
class Connection {
 public:
  virtual ~Connection() = default;
  // The rows of `statement` run with `values`; empty with an error logged when it failed.
  virtual std::optional<std::vector<Row>> Run(const Statement& statement,
                                              const std::vector<Value>& values) = 0;
  // A script of statements without parameters (schema changes); false when it failed.
  virtual bool Script(std::string_view sql) = 0;
  // Starts a transaction that no other server changes the schema beside.
  virtual bool BeginSchemaChange() = 0;
  // Inside a write transaction, the number it marks the rows it writes with: the write transactions of
  // a store take growing numbers, whichever server runs them, without waiting for each other.
  virtual std::optional<std::int64_t> ChangeNumber() = 0;
  // The lowest number a write transaction this connection's next read may not see can have taken:
  // every one numbered below it has ended.
  virtual std::optional<std::int64_t> UnseenFrom() = 0;
};

// The number in the first column of the one row of `statement`; empty when it failed.
std::optional<std::int64_t> RunNumber(Connection& connection, const Statement& statement);

// What an operation does with the store.
enum class Access { read, write };

// A fixed set of connections, each handed to one thread at a time.
class ConnectionPool {
 public:
  class Lease {
   public:
    Lease(ConnectionPool& pool, Access access, std::unique_ptr<Connection> connection)
        : pool_(&pool), access_(access), connection_(std::move(connection)) {}
    Lease(Lease&&) noexcept = default;
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    Connection* operator->() const { return connection_.get(); }
    Connection& operator*() const { return *connection_; }

   private:
    ConnectionPool* pool_;
    Access access_;
    std::unique_ptr<Connection> connection_;
  };

  // `writers` serve every operation, unless there are `readers`: then those serve the reads.
  ConnectionPool(std::vector<std::unique_ptr<Connection>> writers,
                 std::vector<std::unique_ptr<Connection>> readers);
  ~ConnectionPool();
  // Waits until a connection for `access` is free.
  Lease Take(Access access);
  // How many operations may write at once.
  int Writers() const { return writers_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  int writers_;
};

// Whether `address` names a store: "sqlite:PATH" or "postgresql://…" (also "postgres://…").
bool IsStoreAddress(const std::string& address);

// Opens `count` connections to "sqlite:PATH" or "postgresql://…"; empty, with the reason in
// `error`, when the store cannot be opened or reached. SQLite takes one writer at a time: there one
// connection writes and the others only read, so a writer waits in line, never on a busy file.
std::unique_ptr<ConnectionPool> OpenStore(const std::string& address, int count, std::string& error);

}  // namespace score

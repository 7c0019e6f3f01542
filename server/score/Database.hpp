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
  virtual std::optional<std::vector<Row>> Run(const Statement& statement, const std::vector<Value>& values) = 0;
  // A script of statements without parameters (schema changes); false when it failed.
  virtual bool Script(std::string_view sql) = 0;
  // Starts a transaction that no other server changes the schema beside.
  virtual bool BeginSchemaChange() = 0;
};

// A fixed set of connections handed to one thread at a time.
class ConnectionPool {
 public:
  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
        : pool_(&pool), connection_(std::move(connection)) {}
    Lease(Lease&&) noexcept = default;
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    Connection* operator->() const { return connection_.get(); }
    Connection& operator*() const { return *connection_; }

   private:
    ConnectionPool* pool_;
    std::unique_ptr<Connection> connection_;
  };

  explicit ConnectionPool(std::vector<std::unique_ptr<Connection>> connections);
  ~ConnectionPool();
  // Waits until a connection is free.
  Lease Take();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Whether `address` names a store: "sqlite:PATH" or "postgresql://…" (also "postgres://…").
bool IsStoreAddress(const std::string& address);

// Opens `count` connections to "sqlite:PATH" or "postgresql://…"; empty, with the reason in
// `error`, when the store cannot be opened or reached.
std::unique_ptr<ConnectionPool> OpenStore(const std::string& address, int count, std::string& error);

}  // namespace score

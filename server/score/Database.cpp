#include "Database.hpp"

#include <condition_variable>
#include <mutex>

#include "PostgresConnection.hpp"
#include "SqliteConnection.hpp"

namespace score {

struct ConnectionPool::State {
  std::mutex mutex;
  std::condition_variable freed;
  std::vector<std::unique_ptr<Connection>> idle;
};

ConnectionPool::ConnectionPool(std::vector<std::unique_ptr<Connection>> connections)
    : state_(std::make_unique<State>()) {
  state_->idle = std::move(connections);
}

ConnectionPool::~ConnectionPool() = default;

ConnectionPool::Lease ConnectionPool::Take() {
  std::unique_lock lock(state_->mutex);
  state_->freed.wait(lock, [this] { return !state_->idle.empty(); });
  std::unique_ptr<Connection> connection = std::move(state_->idle.back());
  state_->idle.pop_back();
  return Lease(*this, std::move(connection));
}

ConnectionPool::Lease::~Lease() {
  if (!connection_) return;
  {
    const std::lock_guard lock(pool_->state_->mutex);
    pool_->state_->idle.push_back(std::move(connection_));
  }
  pool_->state_->freed.notify_one();
}

namespace {
constexpr std::string_view kSqlite = "sqlite:";
}

bool IsStoreAddress(const std::string& address) {
  return (address.starts_with(kSqlite) && address.size() > kSqlite.size()) ||
         address.starts_with("postgresql://") || address.starts_with("postgres://");
}

std::unique_ptr<ConnectionPool> OpenStore(const std::string& address, int count, std::string& error) {
  if (!IsStoreAddress(address)) {
    error = "the store must be sqlite:PATH or postgresql://…";
    return nullptr;
  }
  const bool isSqlite = address.starts_with(kSqlite);
  std::vector<std::unique_ptr<Connection>> connections;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<Connection> connection =
        isSqlite ? OpenSqlite(address.substr(kSqlite.size()), error) : OpenPostgres(address, error);
    if (!connection) return nullptr;
    connections.push_back(std::move(connection));
  }
  return std::make_unique<ConnectionPool>(std::move(connections));
}

}  // namespace score

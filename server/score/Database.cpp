/*
 * Opens the score store named by an address and shares its connections between threads. OpenStore
 * fills a ConnectionPool, Take lends a connection out as a Lease, and the lease's destructor puts
 * it back and wakes a waiting thread. One mutex guards both idle lists, so the pool has to outlive
 * its leases.
 */
#include "Database.hpp"

#include <charconv>
#include <condition_variable>
#include <mutex>

#include "PostgresConnection.hpp"
#include "SqliteConnection.hpp"

namespace score {

struct ConnectionPool::State {
  struct Idle {
    std::condition_variable freed;
    std::vector<std::unique_ptr<Connection>> connections;
  };
  std::mutex mutex;
  Idle writers, readers;
  // Set in the constructor and not changed later, so a lease goes back to the list it came from.
  bool sharedReads;  // no readers: the writers serve the reads too

  Idle& For(Access access) { return access == Access::read && !sharedReads ? readers : writers; }
};

ConnectionPool::ConnectionPool(std::vector<std::unique_ptr<Connection>> writers,
                               std::vector<std::unique_ptr<Connection>> readers)
    : state_(std::make_unique<State>()), writers_(static_cast<int>(writers.size())) {
  // Has to be read before the vectors are moved from below.
  state_->sharedReads = readers.empty();
  state_->writers.connections = std::move(writers);
  state_->readers.connections = std::move(readers);
}

ConnectionPool::~ConnectionPool() = default;

ConnectionPool::Lease ConnectionPool::Take(Access access) {
  std::unique_lock lock(state_->mutex);
  State::Idle& idle = state_->For(access);
  // Waits without a time limit, so a thread that holds a lease and takes another from the same
  // list can block itself forever.
  idle.freed.wait(lock, [&] { return !idle.connections.empty(); });
  std::unique_ptr<Connection> connection = std::move(idle.connections.back());
  idle.connections.pop_back();
  return Lease(*this, access, std::move(connection));
}

ConnectionPool::Lease::~Lease() {
  // A lease without a connection, such as one moved from, has nothing to give back.
  if (!connection_) return;
  State::Idle& idle = pool_->state_->For(access_);
  {
    const std::lock_guard lock(pool_->state_->mutex);
    idle.connections.push_back(std::move(connection_));
  }
  // Notified after the lock is released, so the woken thread does not run straight into a held
  // mutex.
  idle.freed.notify_one();
}

std::optional<std::int64_t> RunNumber(Connection& connection, const Statement& statement) {
  const auto rows = connection.Run(statement, {});
  if (!rows || rows->size() != 1 || rows->front().empty()) return std::nullopt;
  const std::string& text = rows->front().front();
  std::int64_t number = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be a number: "12a" stops early and an overflowing value sets fault, and
  // both give nullopt.
  if (fault != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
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
  std::vector<std::unique_ptr<Connection>> writers, readers;
  for (int i = 0; i < count; ++i) {
    // SQLite allows one writer at a time, so only the first connection writes: a count of 4 gives
    // one writer and three readers, a count of 1 a writer that also serves reads. With PostgreSQL
    // all of them are writers.
    const bool reader = isSqlite && i > 0;
    std::unique_ptr<Connection> connection =
        !isSqlite ? OpenPostgres(address, error)
        : reader  ? OpenSqlite(address.substr(kSqlite.size()), Access::read, error)
                  : OpenSqlite(address.substr(kSqlite.size()), Access::write, error);
    // One failure gives up the whole pool; the connections opened so far are destroyed with the
    // vectors.
    if (!connection) return nullptr;
    (reader ? readers : writers).push_back(std::move(connection));
  }
  return std::make_unique<ConnectionPool>(std::move(writers), std::move(readers));
}

}  // namespace score

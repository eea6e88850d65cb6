// Connections to a store shared by the server's threads: a thread takes one for a request and
// gives it back afterwards, so that no two threads use one connection at a time and no
// connection is opened per request. A connection that failed is dropped rather than given back.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace scores {

template <class Connection>
class ConnectionPool {
 public:
  using Open = std::function<std::unique_ptr<Connection>()>;

  explicit ConnectionPool(Open open) : open(std::move(open)) {}

  // Runs `use` with a connection of the pool, or a new one when all are in use.
  template <class Use>
  auto With(Use use) {
    std::unique_ptr<Connection> connection = Take();
    Giver giver{*this, connection};
    return use(*connection);
  }

 private:
  // Gives the connection back when `use` returned, drops it when `use` threw.
  struct Giver {
    ConnectionPool& pool;
    std::unique_ptr<Connection>& connection;
    int exceptions = std::uncaught_exceptions();
    ~Giver() {
      if (std::uncaught_exceptions() > exceptions) return;
      std::lock_guard lock(pool.mutex);
      pool.idle.push_back(std::move(connection));
    }
  };

  std::unique_ptr<Connection> Take() {
    {
      std::lock_guard lock(mutex);
      if (!idle.empty()) {
        auto connection = std::move(idle.back());
        idle.pop_back();
        return connection;
      }
    }
    return open();
  }

  Open open;
  std::mutex mutex;
  std::vector<std::unique_ptr<Connection>> idle;
};

}  // namespace scores

// Lists lent out and given back, for code that needs a list of its own on every call (a
// snapshot to walk while hooks run, which may call the same code again): a borrowed list is
// one given back before, with its storage, so a steady frame takes nothing from the heap,
// and a call inside another one borrows a list of its own.
#pragma once

#include <utility>
#include <vector>

namespace engine {

template <class T>
class ListPool {
 public:
  // An empty list that goes back to the pool when the lease ends.
  class Lease {
   public:
    explicit Lease(ListPool& pool) : pool(pool), items(pool.Take()) {}
    ~Lease() { pool.Give(std::move(items)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    std::vector<T>& operator*() { return items; }
    std::vector<T>* operator->() { return &items; }

   private:
    ListPool& pool;
    std::vector<T> items;
  };

  Lease Borrow() { return Lease(*this); }

 private:
  std::vector<T> Take() {
    if (spare.empty()) return {};
    std::vector<T> list = std::move(spare.back());
    spare.pop_back();
    return list;
  }
  void Give(std::vector<T>&& list) {
    list.clear();
    spare.push_back(std::move(list));
  }

  std::vector<std::vector<T>> spare;
};

}  // namespace engine

// The list type game code uses: every index is checked and a bad one raises an error that
// the frame loop reports, instead of undefined behaviour on bad data.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class IndexError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

template <class T>
class List {
 public:
  List() = default;
  List(std::initializer_list<T> items) : items(items) {}
  explicit List(std::vector<T> items) : items(std::move(items)) {}

  int Count() const { return static_cast<int>(items.size()); }
  bool Empty() const { return items.empty(); }

  // The vector's own reference types, so a list of bool works too.
  typename std::vector<T>::reference operator[](int index) { return items[Checked(index)]; }
  typename std::vector<T>::const_reference operator[](int index) const { return items[Checked(index)]; }

  void Add(T item) { items.push_back(std::move(item)); }
  void Clear() { items.clear(); }
  void RemoveAt(int index) { items.erase(items.begin() + Checked(index)); }
  void Insert(int index, T item) {
    if (index < 0 || index > Count()) throw IndexError(Message(index));
    items.insert(items.begin() + index, std::move(item));
  }
  int IndexOf(const T& item) const {
    for (int i = 0; i < Count(); ++i)
      if (items[i] == item) return i;
    return -1;
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  bool Remove(const T& item) {
    int i = IndexOf(item);
    if (i < 0) return false;
    RemoveAt(i);
    return true;
  }

  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  std::vector<T>& Items() { return items; }
  const std::vector<T>& Items() const { return items; }

  bool operator==(const List&) const = default;

 private:
  std::size_t Checked(int index) const {
    if (index < 0 || index >= Count()) throw IndexError(Message(index));
    return static_cast<std::size_t>(index);
  }
  std::string Message(int index) const {
    return "index " + std::to_string(index) + " is outside a list of " + std::to_string(Count());
  }

  std::vector<T> items;
};

}  // namespace engine

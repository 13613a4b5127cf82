// Collection: the growable owning list of an object's points, edges and screen points.
#pragma once

#include <cstddef>
#include <vector>

namespace obj {

// Keeps items in insertion order, numbered from 1, and owns them. Callers index only within
// 1 .. Count(); the objects keep their edge and point numbers inside that range.
template <class T>
class Collection {
 public:
  explicit Collection(int limit) { items_.reserve(static_cast<std::size_t>(limit)); }

  int Count() const { return static_cast<int>(items_.size()); }
  T& At(int i) { return items_[static_cast<std::size_t>(i - 1)]; }
  const T& At(int i) const { return items_[static_cast<std::size_t>(i - 1)]; }
  void Insert(const T& item) { items_.push_back(item); }
  void Clear() { items_.clear(); }

 private:
  std::vector<T> items_;
};

}  // namespace obj

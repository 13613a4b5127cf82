// KeyedCollection: the sorted, owning list of records under a table, searched by bisection,
// with insert-or-replace on the key; duplicates are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "macros/records.h"
#include "platform/runtime/program.h"
#include "platform/runtime/exit_codes.h"

namespace kt {

// Run-time errors of the collections.
inline constexpr int kCollectionIndexError = rt::exit_code::kCollectionIndexError;
inline constexpr int kCollectionOverflow = rt::exit_code::kCollectionOverflow;

// The most records one collection holds.
inline constexpr std::int32_t kMaxCollectionSize = 16380;

template <typename Record>
class KeyedCollection {
 public:
  static constexpr std::int32_t kInitialRoom = 50;
  static constexpr std::int32_t kGrowth = 10;

  KeyedCollection() { items_.reserve(kInitialRoom); }
  KeyedCollection(const KeyedCollection&) = delete;
  KeyedCollection& operator=(const KeyedCollection&) = delete;

  // How many key parts Compare looks at (see CompareKeys).
  std::uint8_t KeyDepth = 255;

  int Compare(const Record& a, const Record& b) const { return CompareKeys(a, b, KeyDepth); }

  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  std::int32_t Room() const { return static_cast<std::int32_t>(items_.capacity()); }

  // The record at a position from 0; outside 0..Count-1: run-time error 213.
  const Record& At(std::int32_t index) const { return *items_[Checked(index)]; }
  Record& At(std::int32_t index) { return *items_[Checked(index)]; }

  // Bisection for key: true and the position of the equal record, or false and the position
  // where the key would be inserted. Assumes the records are in key order.
  bool Search(const Record& key, std::int32_t& index) const {
    std::int32_t low = 0;
    std::int32_t high = Count();
    while (low < high) {
      const std::int32_t mid = low + (high - low) / 2;
      if (Compare(*items_[mid], key) < 0) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    index = low;
    return low < Count() && Compare(*items_[low], key) == 0;
  }

  // Puts record at its key's place. A stored record with the same key takes the new contents
  // (it keeps its place) and the new record is released; the result is then true.
  bool InsertOrReplace(std::unique_ptr<Record> record) {
    std::int32_t index = 0;
    if (Search(*record, index)) {
      *items_[index] = *record;
      return true;
    }
    AtInsert(index, std::move(record));
    return false;
  }

  // Inserts at a position 0..Count, whatever the key; 16380 records already: error 214.
  void AtInsert(std::int32_t index, std::unique_ptr<Record> record) {
    if (index < 0 || index > Count()) rt::RunError(kCollectionIndexError);
    if (Count() >= kMaxCollectionSize) rt::RunError(kCollectionOverflow);
    if (items_.size() == items_.capacity()) items_.reserve(items_.capacity() + kGrowth);
    items_.insert(items_.begin() + index, std::move(record));
  }

  // Replaces the record at a position, releasing the one it replaces.
  void AtPut(std::int32_t index, std::unique_ptr<Record> record) {
    items_[Checked(index)] = std::move(record);
  }

  // Releases every record.
  void FreeAll() { items_.clear(); }

 private:
  std::size_t Checked(std::int32_t index) const {
    if (index < 0 || index >= Count()) rt::RunError(kCollectionIndexError);
    return static_cast<std::size_t>(index);
  }

  std::vector<std::unique_ptr<Record>> items_;
};

}  // namespace kt

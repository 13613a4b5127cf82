// Big naturals: schoolbook operations on 32-bit words.
#include "expr/big_natural.h"

#include <bit>

namespace expr {

// Zero stores no word, which keeps IsZero true for it.
BigNatural::BigNatural(std::uint32_t v) {
  if (v != 0) words_.push_back(v);
}

// The 64-bit sum cannot overflow, since (2^32-1)^2 + (2^32-1) < 2^64; e.g. {0xFFFFFFFF} with m 2,
// a 1 gives t 0x1FFFFFFFF, word 0xFFFFFFFF, carry 1 pushed. Trim clears words left zero when m is
// 0.
void BigNatural::MulAdd(std::uint32_t m, std::uint32_t a) {
  std::uint64_t carry = a;
  for (std::uint32_t& w : words_) {
    std::uint64_t t = std::uint64_t{w} * m + carry;
    w = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
  Trim();
}

// Shifts within words first, then prepends whole zero words; e.g. 40 bits is part 8, whole 1.
void BigNatural::ShiftLeft(int bits) {
  if (IsZero() || bits <= 0) return;
  int whole = bits / 32;
  int part = bits % 32;
  if (part != 0) {
    std::uint32_t carry = 0;
    for (std::uint32_t& w : words_) {
      std::uint32_t next = w >> (32 - part);
      w = (w << part) | carry;
      carry = next;
    }
    if (carry != 0) words_.push_back(carry);
  }
  words_.insert(words_.begin(), static_cast<std::size_t>(whole), 0u);
}

// Walks only this's words, so a greater b would lose its high words.
void BigNatural::Subtract(const BigNatural& b) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < words_.size(); ++i) {
    std::int64_t t = std::int64_t{words_[i]} - borrow - (i < b.words_.size() ? b.words_[i] : 0);
    borrow = t < 0 ? 1 : 0;
    words_[i] = static_cast<std::uint32_t>(t + (borrow << 32));
  }
  Trim();
}

// E.g. words {5, 1} give 32 + 1 = 33.
int BigNatural::BitLength() const {
  if (IsZero()) return 0;
  return static_cast<int>(32 * (words_.size() - 1)) + std::bit_width(words_.back());
}

// Word counts decide first, which is valid only because both sides are trimmed.
int Compare(const BigNatural& a, const BigNatural& b) {
  if (a.words_.size() != b.words_.size()) return a.words_.size() < b.words_.size() ? -1 : 1;
  for (std::size_t i = a.words_.size(); i-- > 0;) {
    if (a.words_[i] != b.words_[i]) return a.words_[i] < b.words_[i] ? -1 : 1;
  }
  return 0;
}

void BigNatural::Trim() {
  while (!words_.empty() && words_.back() == 0) words_.pop_back();
}

}  // namespace expr

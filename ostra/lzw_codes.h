// GIF's LZW compression for pixels of up to 16 colours: for given pixels, code for code what
// giflib's encoder writes, but with a dictionary indexed directly by (prefix code, pixel) instead
// of giflib's hash table (the hash lookups were most of the time a GIF took), and runs of one
// chosen pixel (a frame's transparent colour) taken in one step along the dictionary's chain of
// that pixel's runs. Where a pixel may be written two ways, either the longest string over both is
// taken, or each run of such pixels is written one way throughout.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ostra {

class LzwCodes {
 public:
  static constexpr int kMaxCodeSize = 4;  // 16 colours

  LzwCodes();
  // No other value for a pixel.
  static constexpr std::uint8_t kNone = 0xFF;
  using Others = std::array<std::uint8_t, 16>;
  static Others NoOthers() {
    Others none;
    none.fill(kNone);
    return none;
  }

  // Each pixel value's code as a string of one.
  using Roots = std::array<std::uint8_t, 16>;
  static Roots SameRoots() {
    Roots same;
    for (int v = 0; v < 16; ++v) same[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(v);
    return same;
  }

  // Starts an image of pixel values 0 to 15 whose codes (roots) are below 1 << minCodeSize (2 to
  // 4): a clear code, an empty dictionary. The dictionary is keyed by the values themselves, so a
  // frame's pixels are encoded through any table without renumbering them first. Runs of runPixel
  // are taken in one step; the codes are the same either way. `others` maps a value to another its
  // pixels may be written as (kNone for none).
  void Begin(int minCodeSize = kMaxCodeSize, const Roots& roots = SameRoots(), int runPixel = -1,
             const Others& others = NoOthers());
  // How kept pixels (those that may be written two ways) are written: each as lets the string
  // under way go furthest, or a run of them one way throughout (its colour when the run is all one
  // colour, else transparent: runs of either repeat from row to row).
  enum class Kept { kEither, kByRun };
  // The pixels of the image, row after row, in one call. Where colours is given, pixel i may be
  // written as others[colours[i]] instead (a frame's kept pixel: transparent, or its own colour,
  // shows the same), as `kept` says.
  void Add(const std::uint8_t* pixels, int count, const std::uint8_t* colours = nullptr,
           Kept kept = Kept::kEither);
  // Ends the image; the packed codes, to be cut into sub-blocks.
  const std::vector<std::uint8_t>& Finish();
  // After Finish: the packed codes moved into `into` (whose old buffer the coder reuses).
  void TakeBytes(std::vector<std::uint8_t>& into) { into.swap(bytes_); }

  // After Finish: the string codes written (the clear and end codes not counted), and whether the
  // dictionary filled up and was cleared on the way.
  int Strings() const { return strings_; }
  bool Refilled() const { return refilled_; }
  // The packed bytes of `strings` string codes at another minimum code size, for an image whose
  // dictionary never filled: the strings are the same at every size, only the widths differ.
  static std::size_t PackedSize(int minCodeSize, int strings);

 private:
  static constexpr int kLastCode = 4095;
  static constexpr int kSearchBudget = 64;  // ways followed per string, at most

  void Emit(int code);
  void Reset();
  // After the string `code` ends, a new entry: it followed by `pixel`.
  void Grow(int code, int pixel);
  // Pixel i starts a run of runPixel: the code of `code`'s string and as many of the run as its
  // chain holds, with i moved past them; 0 (i unchanged) when the chain goes no further.
  int AlongRun(int code, const std::uint8_t* pixels, int& i, int count) const;
  // The longest string from `code` (which ends before pixel i) over the pixels' choices: its code
  // and where it ends, in best; at most `budget` ways are followed.
  struct Reach {
    int code;
    int end;
  };
  void Longest(int code, int i, int budget, Reach& best) const;
  // A run of kept pixels: how it is written, not yet decided or one of the two ways.
  enum Way { kUndecided, kClear, kOwn };
  // Add's two ways with kept pixels, over pixels_ and colours_.
  void AddEither(int count);
  void AddByRun(int count);
  // The string from `code` along the pixels, each run of kept pixels written its way (`way` for
  // the one under way at i); where it ends, and the way then.
  struct RunReach {
    int code;
    int end;
    int way;
  };
  RunReach AlongRuns(int code, int i, int way) const;
  // The way of the run of kept pixels that starts at i.
  int RunWay(int i) const;
  // Pixel i as written its run's way.
  int Written(int i, int way) const;

  std::vector<std::uint16_t> next_;  // (code << 4 | pixel) -> the longer code, 0 for none
  std::vector<std::uint32_t> made_;  // the entries of next_ set since the last reset
  std::vector<std::uint8_t> bytes_;
  std::uint32_t bits_ = 0;  // pending bits, lowest first
  int bitCount_ = 0;
  int minCodeSize_ = kMaxCodeSize;
  int clear_ = 1 << kMaxCodeSize;  // the clear code; the end code follows it
  int codeSize_ = kMaxCodeSize + 1;
  int nextCode_ = clear_ + 2;
  int prefix_ = -1;
  // The run of runPixel last measured, [runFrom_, runTo_): a string that ends inside it, or a way
  // the search follows, goes on from where it is known to end.
  mutable int runFrom_ = 0, runTo_ = 0;
  int way_ = kUndecided;  // the way of the run of kept pixels at the end of the last Add
  int runPixel_ = 0;
  Others others_{};
  Roots roots_{};
  const std::uint8_t* pixels_ = nullptr;  // the image's pixels and their colours, during Add
  const std::uint8_t* colours_ = nullptr;
  int count_ = 0;
  int strings_ = 0;
  bool refilled_ = false;
  // chains_[h]: the codes of h's string followed by 0, 1, 2, ... run pixels; headOf_ and
  // placeOf_ say where each code stands.
  std::vector<std::vector<std::uint16_t>> chains_;
  std::vector<std::uint16_t> headOf_, placeOf_;
};

}  // namespace ostra

#pragma once
// Which bytes of a modified image an IPS patch must cover, found many bytes at a time.

#include "utilities/core/ByteScan.h"

#include <algorithm>
#include <span>

namespace zelvane {

class IpsChangeScan {
 public:
  /// `alsoWork` is a place the planner must look at even when it is unchanged.
  IpsChangeScan(std::span<const std::uint8_t> original, std::span<const std::uint8_t> modified,
                std::size_t alsoWork)
      : original_(original), modified_(modified), alsoWork_(alsoWork) {}

  /// Changed, or past the original's end and not zero, or the last byte of a longer image: a
  /// patch must reach that one even when it is zero.
  bool Needed(std::size_t at) const {
    const std::uint8_t was = at < original_.size() ? original_[at] : 0;
    return modified_[at] != was || (Grows() && at + 1 == modified_.size());
  }
  bool MustWork(std::size_t at) const { return at == alsoWork_ || Needed(at); }

  /// The first place at or after `from` that must be worked through, or the image's size.
  std::size_t NextToWork(std::size_t from) const {
    const std::size_t n = modified_.size();
    std::size_t next = Grows() ? n - 1 : n;
    if (alsoWork_ >= from) next = std::min(next, alsoWork_);
    const std::size_t limit = std::min({original_.size(), n, next});
    if (from < limit) {
      const std::size_t found =
          from + FirstDifference(original_.data() + from, modified_.data() + from, limit - from);
      if (found < limit) return found;
      from = limit;
    }
    if (from >= next) return next;
    return from + FirstNonZero(modified_.data() + from, next - from);  // past the original's end
  }

 private:
  bool Grows() const { return modified_.size() > original_.size(); }
  std::span<const std::uint8_t> original_;
  std::span<const std::uint8_t> modified_;
  std::size_t alsoWork_;
};

}  // namespace zelvane

#pragma once
// Finding where a stretch of the modified ROM already exists: anywhere in the original (a suffix
// array) or earlier in the modified ROM itself (a table of the last place each short key was seen).

#include "common/Status.h"

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

namespace zelvane {

struct BpsMatch {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

/// Told now and then while the suffixes are sorted how much of the sorting is likely done (0 to
/// 1, from the time the sorting usually takes); it may throw to stop.
using SortReport = std::function<void(double done)>;
/// Asked with each report whether the user wants the run stopped.
using SortStopCheck = std::function<bool()>;
/// Thrown when the stop check says yes while the suffixes are sorted apart.
struct SortStopped {};
/// Thrown when the library that sorts the suffixes cannot be loaded; what() says why.
struct SortUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Every suffix of the original, sorted.
class SourceIndex {
 public:
  /// `source` must outlive the index and be shorter than 2 GiB. A large source is sorted on a
  /// thread of its own while `report` is told how it goes; when `report` throws, the sorting
  /// finishes on its own with a copy of the source and is thrown away; so it is when `stop` says
  /// yes, and SortStopped is thrown. SortUnavailable is thrown when the sorting cannot be had.
  explicit SourceIndex(std::span<const std::uint8_t> source, const SortReport& report = {},
                       const SortStopCheck& stop = {});
  /// The longest prefix of `text` that occurs in the source.
  [[nodiscard]] BpsMatch Longest(std::span<const std::uint8_t> text) const;

 private:
  std::uint64_t CommonLength(std::span<const std::uint8_t> text, std::int32_t suffix) const;
  bool Less(std::int32_t suffix, std::span<const std::uint8_t> text) const;
  std::span<const std::uint8_t> source_;
  std::vector<std::int32_t> suffixes_;
};

/// Places in the modified ROM already passed, by the four bytes that start there.
class TargetIndex {
 public:
  explicit TargetIndex(std::span<const std::uint8_t> target);
  /// Remembers the places before `end` not yet remembered.
  void PassTo(std::uint64_t end);
  /// The longest match for the bytes at `at` that starts at a place already passed; it may run
  /// into the bytes at `at` themselves, as a copy one byte at a time does.
  [[nodiscard]] BpsMatch Longest(std::uint64_t at) const;

 private:
  std::uint32_t Key(std::uint64_t at) const;
  std::span<const std::uint8_t> target_;
  std::vector<std::uint32_t> last_;  // place + 1; 0 for none
  int shift_;
  std::uint64_t passed_ = 0;
};

}  // namespace zelvane

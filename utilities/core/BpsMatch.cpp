#include "utilities/core/BpsMatch.h"

#include <divsufsort.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace zelvane {
namespace {

constexpr std::uint64_t kKeySize = 4;
constexpr int kLargestTableBits = 22;

}  // namespace

SourceIndex::SourceIndex(std::span<const std::uint8_t> source)
    : source_(source), suffixes_(source.size()) {
  if (!source.empty())
    divsufsort(source.data(), suffixes_.data(), static_cast<std::int32_t>(source.size()));
}

std::uint64_t SourceIndex::CommonLength(std::span<const std::uint8_t> text,
                                        std::int32_t suffix) const {
  const auto rest = source_.subspan(static_cast<std::size_t>(suffix));
  const std::size_t limit = std::min(rest.size(), text.size());
  return static_cast<std::uint64_t>(
      std::mismatch(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(limit), rest.begin())
          .first -
      text.begin());
}

bool SourceIndex::Less(std::int32_t suffix, std::span<const std::uint8_t> text) const {
  const auto rest = source_.subspan(static_cast<std::size_t>(suffix));
  const std::size_t limit = std::min(rest.size(), text.size());
  const int order = limit == 0 ? 0 : std::memcmp(rest.data(), text.data(), limit);
  return order < 0 || (order == 0 && rest.size() < text.size());
}

// The longest common prefix lies next to where the text would sort among the suffixes.
BpsMatch SourceIndex::Longest(std::span<const std::uint8_t> text) const {
  const auto place = std::partition_point(suffixes_.begin(), suffixes_.end(),
                                          [&](std::int32_t s) { return Less(s, text); });
  const auto index = static_cast<std::size_t>(place - suffixes_.begin());
  BpsMatch best;
  for (std::size_t i = index == 0 ? 0 : index - 1; i <= index && i < suffixes_.size(); ++i) {
    const std::uint64_t length = CommonLength(text, suffixes_[i]);
    if (length > best.length) best = {static_cast<std::uint64_t>(suffixes_[i]), length};
  }
  return best;
}

TargetIndex::TargetIndex(std::span<const std::uint8_t> target) : target_(target) {
  const int bits =
      std::clamp(static_cast<int>(std::bit_width(target.size())), 10, kLargestTableBits);
  last_.assign(std::size_t{1} << bits, 0);
  shift_ = 32 - bits;
}

std::uint32_t TargetIndex::Key(std::uint64_t at) const {
  std::uint32_t word = 0;
  std::memcpy(&word, target_.data() + at, kKeySize);
  return (word * 2654435761u) >> shift_;
}

void TargetIndex::PassTo(std::uint64_t end) {
  const std::uint64_t last = target_.size() < kKeySize ? 0 : target_.size() - kKeySize + 1;
  for (; passed_ < std::min(end, last); ++passed_)
    last_[Key(passed_)] = static_cast<std::uint32_t>(passed_ + 1);
  passed_ = std::max(passed_, end);
}

BpsMatch TargetIndex::Longest(std::uint64_t at) const {
  if (at + kKeySize > target_.size()) return {};
  const std::uint32_t seen = last_[Key(at)];
  if (seen == 0) return {};
  const std::uint64_t from = seen - 1;
  const auto here = target_.begin() + static_cast<std::ptrdiff_t>(at);
  const auto there = target_.begin() + static_cast<std::ptrdiff_t>(from);
  const auto length =
      static_cast<std::uint64_t>(std::mismatch(here, target_.end(), there).first - here);
  return {from, length};
}

}  // namespace zelvane

#pragma once
// The record plan worked out byte by byte over the whole image, as the planner did before it
// learnt to pass over unchanged stretches: the planner must choose exactly the same records.
#include "utilities/core/IpsCreate.h"

#include <array>
#include <limits>

namespace zelvane::test {
namespace by_byte {

constexpr std::uint64_t kEofOffset = 0x454F46;  // offset bytes "EOF"
constexpr std::uint64_t kMaxLength = 0xFFFF;
constexpr std::uint64_t kPlainHeader = 5;      // offset, length
constexpr std::uint64_t kRunCost = 8;          // offset, zero length, count, byte
constexpr std::uint64_t kLongestPlainRun = 3;  // a shorter run costs less as plain bytes
constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max() / 4;

enum State : std::uint8_t { kOutside = 0, kPlain = 1, kRun = 2 };

// How one state was reached at one byte, two bits per state. Outside: the state before. Plain:
// 0 opened after outside, 1 continued, 2 opened after a run. Run: 0 opened after outside, 1 after
// plain, 2 continued, 3 opened after another run.
using Costs = std::array<std::uint64_t, 3>;

struct Step {
  Costs costs;
  std::uint8_t how = 0;
};

inline std::uint8_t ArgMin(const Costs& c) {
  std::uint8_t best = kOutside;
  for (std::uint8_t s : {kPlain, kRun}) {
    if (c[s] < c[best]) best = s;
  }
  return best;
}

inline Step Advance(const Costs& before, bool needed, bool canOpen, bool sameAsLast) {
  Step step;
  const std::uint8_t best = ArgMin(before);
  step.costs[kOutside] = needed ? kNever : before[best];
  std::uint8_t outsideHow = best;

  std::uint64_t plain = before[kPlain] + 1;
  std::uint8_t plainHow = 1;
  if (canOpen && before[kOutside] + kPlainHeader + 1 < plain)
    plain = before[kOutside] + kPlainHeader + 1, plainHow = 0;
  if (canOpen && before[kRun] + kPlainHeader + 1 < plain)
    plain = before[kRun] + kPlainHeader + 1, plainHow = 2;
  step.costs[kPlain] = plain;

  std::uint64_t run = sameAsLast ? before[kRun] : kNever;
  std::uint8_t runHow = 2;
  if (canOpen) {
    const std::uint8_t from[] = {kOutside, kPlain, kRun};
    const std::uint8_t code[] = {0, 1, 3};
    for (int k = 0; k < 3; ++k) {
      if (before[from[k]] + kRunCost < run) run = before[from[k]] + kRunCost, runHow = code[k];
    }
  }
  step.costs[kRun] = std::min(run, kNever);
  step.how = static_cast<std::uint8_t>(outsideHow | plainHow << 2 | runHow << 4);
  return step;
}

// Walks back from the end, leaving at each byte its state and whether a record opens there.
inline void Resolve(std::vector<std::uint8_t>& how, std::uint8_t state) {
  for (std::size_t i = how.size(); i-- > 0;) {
    const std::uint8_t code = static_cast<std::uint8_t>(how[i] >> (2 * state) & 3);
    std::uint8_t before = state;
    bool opens = false;
    if (state == kOutside) {
      before = code;
    } else if (state == kPlain) {
      before = code == 0 ? kOutside : code == 1 ? kPlain : kRun;
      opens = code != 1;
    } else {
      before = code == 0 ? kOutside : code == 1 ? kPlain : kRun;
      opens = code != 2;
    }
    how[i] = static_cast<std::uint8_t>(state | (opens ? 4 : 0));
    state = before;
  }
}

// Cuts a covered span into records that fit the format.
inline void AddSpan(std::uint64_t start, std::uint64_t end, bool run, std::vector<IpsRecord>& out) {
  for (std::uint64_t at = start; at < end;) {
    std::uint64_t length = std::min(kMaxLength, end - at);
    if (at + length < end && at + length == kEofOffset) --length;
    const bool asRun = run && length > kLongestPlainRun;
    out.push_back({at, length, asRun});
    at += length;
  }
}

// The plan ignores the length limit; where cutting a long run leaves a few plain bytes beside a
// plain record, one record holds both.
inline void JoinNeighbours(std::vector<IpsRecord>& records) {
  std::vector<IpsRecord> joined;
  for (const IpsRecord& r : records) {
    if (!joined.empty()) {
      IpsRecord& last = joined.back();
      if (!last.run && !r.run && last.offset + last.length == r.offset &&
          last.length + r.length <= kMaxLength) {
        last.length += r.length;
        continue;
      }
    }
    joined.push_back(r);
  }
  records = std::move(joined);
}

}  // namespace by_byte

inline std::vector<IpsRecord> PlanByteByByte(std::span<const std::uint8_t> original,
                                             std::span<const std::uint8_t> modified) {
  using namespace by_byte;
  const std::size_t n = modified.size();
  std::vector<std::uint8_t> how(n);
  Costs costs = {0, kNever, kNever};
  const bool grows = n > original.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t was = i < original.size() ? original[i] : 0;
    // A longer ROM must reach its last byte even when that byte is zero.
    const bool needed = modified[i] != was || (grows && i + 1 == n);
    const bool same = i > 0 && modified[i] == modified[i - 1];
    const Step step = Advance(costs, needed, i != kEofOffset, same);
    costs = step.costs;
    how[i] = step.how;
  }
  Resolve(how, ArgMin(costs));
  std::vector<IpsRecord> records;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= n; ++i) {
    const bool ends = i == n || (how[i] & 3) == kOutside || (how[i] & 4) != 0;
    if (i > 0 && (how[i - 1] & 3) != kOutside && ends)
      AddSpan(start, i, (how[i - 1] & 3) == kRun, records);
    if (i < n && (how[i] & 4) != 0) start = i;
  }
  JoinNeighbours(records);
  return records;
}

}  // namespace zelvane::test

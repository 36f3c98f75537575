// The record plan of an IPS patch, by dynamic programming over the modified image: at each byte
// the cheapest way to have covered every changed byte so far while being outside any record,
// inside a plain record, or inside a run-length record of the byte at hand.
//
// Most of an image is unchanged, and there the costs settle into one state (a record opened
// afresh costs its header over staying outside) that further unchanged bytes keep. Such stretches
// are passed over whole; the choices inside them are known without looking, so the walk back
// needs only the bytes actually worked through.
#include "utilities/core/IpsCreate.h"
#include "utilities/core/IpsScan.h"

#include <array>
#include <limits>
#include <optional>

namespace zelvane {
namespace {

constexpr std::uint64_t kEofOffset = 0x454F46;  // offset bytes "EOF"
constexpr std::uint64_t kMaxLength = 0xFFFF;
constexpr std::uint64_t kPlainHeader = 5;      // offset, length
constexpr std::uint64_t kRunCost = 8;          // offset, zero length, count, byte
constexpr std::uint64_t kLongestPlainRun = 3;  // a shorter run costs less as plain bytes
constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max() / 4;
constexpr std::size_t kReportEvery = 1 << 20;

enum State : std::uint8_t { kOutside = 0, kPlain = 1, kRun = 2 };

using Costs = std::array<std::uint64_t, 3>;

std::uint8_t ArgMin(const Costs& c) {
  std::uint8_t best = kOutside;
  for (std::uint8_t s : {kPlain, kRun}) {
    if (c[s] < c[best]) best = s;
  }
  return best;
}

// Moves `costs` over one byte and tells how each state was reached, two bits per state. Outside:
// the state before. Plain: 0 opened after outside, 1 continued, 2 opened after a run. Run: 0
// opened after outside, 1 after plain, 2 continued, 3 opened after another run. The costs are read
// into scalars first and written back whole, so that they stay in registers from byte to byte.
std::uint8_t Advance(Costs& costs, bool needed, bool canOpen, bool sameAsLast) {
  const std::uint64_t outside = costs[kOutside];
  const std::uint64_t inPlain = costs[kPlain];
  const std::uint64_t inRun = costs[kRun];
  const std::uint8_t best = ArgMin(costs);
  const std::uint64_t cheapest = costs[best];

  std::uint64_t plain = inPlain + 1;
  std::uint8_t plainHow = 1;
  if (canOpen && outside + kPlainHeader + 1 < plain)
    plain = outside + kPlainHeader + 1, plainHow = 0;
  if (canOpen && inRun + kPlainHeader + 1 < plain) plain = inRun + kPlainHeader + 1, plainHow = 2;

  std::uint64_t run = sameAsLast ? inRun : kNever;
  std::uint8_t runHow = 2;
  if (canOpen) {
    if (outside + kRunCost < run) run = outside + kRunCost, runHow = 0;
    if (inPlain + kRunCost < run) run = inPlain + kRunCost, runHow = 1;
    if (inRun + kRunCost < run) run = inRun + kRunCost, runHow = 3;
  }
  costs = {needed ? kNever : cheapest, plain, std::min(run, kNever)};
  return static_cast<std::uint8_t>(best | plainHow << 2 | runHow << 4);
}

// Outside with a plain record or a run just as cheap to open as to continue: an unchanged byte
// where a record may open leaves these costs as they are.
bool Settled(const Costs& c) {
  return c[kOutside] < kNever && c[kPlain] == c[kOutside] + kPlainHeader + 1 &&
         c[kRun] == c[kOutside] + kRunCost;
}

// The choices made at a settled, unchanged byte: outside stays outside, a plain record opens
// there, and a run continues over a repeated byte or opens at any other.
std::uint8_t SettledHow(bool sameAsLast) {
  return static_cast<std::uint8_t>((sameAsLast ? 2 : 0) << 4);
}

// The bytes worked through one by one, in order; those between were passed over settled.
struct Worked {
  struct Stretch {
    std::size_t start;
    std::size_t end;
    std::size_t first;  // its first byte's place in `how`
  };
  std::vector<Stretch> stretches;
  std::vector<std::uint8_t> how;

  void Add(std::size_t at, std::uint8_t code) {
    if (stretches.empty() || stretches.back().end != at) stretches.push_back({at, at, how.size()});
    ++stretches.back().end;
    how.push_back(code);
  }
};

struct Span {
  std::size_t start;
  std::size_t end;
  bool run;
};

// Walks back from the end, reading the covered spans in reverse order.
class WalkBack {
 public:
  WalkBack(const Worked& worked, std::span<const std::uint8_t> modified)
      : worked_(worked), modified_(modified) {}

  std::vector<Span> Spans(std::uint8_t state) {
    std::size_t i = modified_.size();
    std::size_t next = worked_.stretches.size();  // stretches at or after `i`
    while (i > 0) {
      while (next > 0 && worked_.stretches[next - 1].start >= i) --next;
      const Worked::Stretch* in = nullptr;
      if (next > 0 && worked_.stretches[next - 1].end >= i) in = &worked_.stretches[next - 1];
      if (in == nullptr && state == kOutside) {
        i = next > 0 ? worked_.stretches[next - 1].end : 0;  // outside stays outside
        continue;
      }
      --i;
      const std::uint8_t how = in != nullptr
                                   ? worked_.how[in->first + (i - in->start)]
                                   : SettledHow(i > 0 && modified_[i] == modified_[i - 1]);
      state = Back(i, how, state);
    }
    return std::move(spans_);
  }

 private:
  // The state before byte `at`, noting a span that opens there.
  std::uint8_t Back(std::size_t at, std::uint8_t how, std::uint8_t state) {
    if (state == kOutside) return static_cast<std::uint8_t>(how & 3);
    if (!end_) end_ = at + 1;
    const std::uint8_t code = static_cast<std::uint8_t>(how >> (2 * state) & 3);
    const std::uint8_t before = code == 0 ? kOutside : code == 1 ? kPlain : kRun;
    const bool opens = state == kPlain ? code != 1 : code != 2;
    if (opens) {
      spans_.push_back({at, *end_, state == kRun});
      end_.reset();
    }
    return before;
  }

  const Worked& worked_;
  std::span<const std::uint8_t> modified_;
  std::vector<Span> spans_;
  std::optional<std::size_t> end_;
};

// Cuts a covered span into records that fit the format.
void AddSpan(const Span& span, std::vector<IpsRecord>& out) {
  for (std::uint64_t at = span.start; at < span.end;) {
    std::uint64_t length = std::min(kMaxLength, span.end - at);
    if (at + length < span.end && at + length == kEofOffset) --length;
    const bool asRun = span.run && length > kLongestPlainRun;
    out.push_back({at, length, asRun});
    at += length;
  }
}

// The plan ignores the length limit; where cutting a long run leaves a few plain bytes beside a
// plain record, one record holds both.
void JoinNeighbours(std::vector<IpsRecord>& records) {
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

// Every whole mebibyte passed in [from, to), as the bar has always been told.
void Report(std::size_t from, std::size_t to, ProgressReporter& progress) {
  for (std::size_t at = (from + kReportEvery - 1) / kReportEvery * kReportEvery; at < to;
       at += kReportEvery)
    progress.SetProgressValue(static_cast<std::int64_t>(at));
}

}  // namespace

std::vector<IpsRecord> PlanIpsRecords(std::span<const std::uint8_t> original,
                                      std::span<const std::uint8_t> modified,
                                      ProgressReporter& progress) {
  const std::size_t n = modified.size();
  const IpsChangeScan scan(original, modified, kEofOffset);
  Worked worked;
  Costs costs = {0, kNever, kNever};
  for (std::size_t i = 0; i < n;) {
    if (Settled(costs) && !scan.MustWork(i)) {
      const std::size_t next = scan.NextToWork(i);
      Report(i, next, progress);
      i = next;
      continue;
    }
    const bool same = i > 0 && modified[i] == modified[i - 1];
    worked.Add(i, Advance(costs, scan.Needed(i), i != kEofOffset, same));
    if (i % kReportEvery == 0) progress.SetProgressValue(static_cast<std::int64_t>(i));
    ++i;
  }
  std::vector<Span> spans = WalkBack(worked, modified).Spans(ArgMin(costs));
  std::vector<IpsRecord> records;
  for (auto span = spans.rbegin(); span != spans.rend(); ++span) AddSpan(*span, records);
  JoinNeighbours(records);
  return records;
}

}  // namespace zelvane

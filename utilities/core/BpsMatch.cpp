#include "utilities/core/BpsMatch.h"

#include "common/SharedLibrary.h"

#include <divsufsort.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>

namespace zelvane {
namespace {

constexpr std::uint64_t kKeySize = 4;
constexpr int kLargestTableBits = 22;
// Smaller sources sort in a moment: no thread, no report.
constexpr std::size_t kSortApart = 1 << 20;
// How long sorting usually takes a byte, and how often the report is made while it runs.
constexpr double kSortSecondsPerByte = 60e-9;
constexpr auto kReportEvery = std::chrono::milliseconds(50);

using SuffixSort = decltype(&divsufsort);

// libdivsufsort is loaded when the first patch is made, not with every start of the programs.
SuffixSort LoadSuffixSort() {
  std::string why;
  const SuffixSort* sort = LoadOnce<SuffixSort>(
      [](std::string& why) {
        return OpenSharedFunction<SuffixSort>(ZELVANE_DIVSUFSORT_SONAME, "divsufsort", why);
      },
      why);
  if (sort == nullptr) throw SortUnavailable(why);
  return *sort;
}

void Sort(SuffixSort sort, std::span<const std::uint8_t> text,
          std::vector<std::int32_t>& suffixes) {
  if (sort(text.data(), suffixes.data(), static_cast<std::int32_t>(text.size())) != 0)
    throw std::bad_alloc();
}

// What the sorting thread owns, so that it can finish after its caller has gone.
struct SortJob {
  explicit SortJob(std::span<const std::uint8_t> source)
      : text(source.begin(), source.end()), suffixes(source.size()) {}
  Bytes text;
  std::vector<std::int32_t> suffixes;
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  bool failed = false;
};

// Sorts on a second thread, telling `report` how it goes until it is done.
std::vector<std::int32_t> SortApart(SuffixSort sort, std::span<const std::uint8_t> source,
                                    const SortReport& report, const SortStopCheck& stop) {
  auto job = std::make_shared<SortJob>(source);
  try {
    std::thread([job, sort] {
      bool failed = false;
      try {
        Sort(sort, job->text, job->suffixes);
      } catch (const std::bad_alloc&) {
        failed = true;
      }
      const std::lock_guard lock(job->mutex);
      job->done = true;
      job->failed = failed;
      job->finished.notify_one();
    }).detach();
  } catch (const std::system_error&) {
    Sort(sort, job->text, job->suffixes);  // no thread to be had: sort here, unreported
    return std::move(job->suffixes);
  }
  report(0);  // the sorting has begun: a stop may come at once
  const auto start = std::chrono::steady_clock::now();
  const double expected = kSortSecondsPerByte * static_cast<double>(source.size());
  std::unique_lock lock(job->mutex);
  while (!job->finished.wait_for(lock, kReportEvery, [&job] { return job->done; })) {
    lock.unlock();
    if (stop && stop()) throw SortStopped{};
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Nearer the end the longer it takes.
    report(elapsed.count() / (elapsed.count() + expected));
    lock.lock();
  }
  if (job->failed) throw std::bad_alloc();
  return std::move(job->suffixes);
}

}  // namespace

SourceIndex::SourceIndex(std::span<const std::uint8_t> source, const SortReport& report,
                         const SortStopCheck& stop)
    : source_(source) {
  if (source.empty()) return;
  const SuffixSort sort = LoadSuffixSort();
  if (report && source.size() >= kSortApart) {
    suffixes_ = SortApart(sort, source, report, stop);
    return;
  }
  suffixes_.resize(source.size());
  Sort(sort, source, suffixes_);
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

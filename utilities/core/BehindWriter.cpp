#include "utilities/core/BehindWriter.h"

#include "utilities/core/BpsFormat.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace zelvane {
namespace {

// Small enough to be checksummed while the processor still holds it, large enough that a
// handover costs little beside it.
constexpr std::uint64_t kPiece = 256 * 1024;

// Waking a sleeping thread can take a tenth of a millisecond on a virtual machine, as long as
// writing a piece: each side first spins this long before it sleeps.
constexpr auto kSpin = std::chrono::microseconds(300);

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  for (int i = 0; i < 64; ++i) __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

template <class Ready>
bool SpinFor(Ready ready) {
  const auto until = std::chrono::steady_clock::now() + kSpin;
  while (!ready()) {
    Relax();
    if (std::chrono::steady_clock::now() > until) return ready();
  }
  return true;
}

}  // namespace

BehindWriter::BehindWriter(ByteSink& output, std::span<const std::uint8_t> bytes)
    : output_(output), bytes_(bytes) {
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No second thread to be had: Finish writes everything.
  }
}

BehindWriter::~BehindWriter() {
  if (!thread_.joinable()) return;
  Tell(Order::kStop);
  thread_.join();
}

void BehindWriter::WakeIfAsleep() {
  if (asleep_.load()) {
    std::lock_guard lock(mutex_);
    wake_.notify_one();
  }
}

void BehindWriter::Tell(Order order) {
  order_.store(order);
  WakeIfAsleep();
}

void BehindWriter::Final(std::uint64_t upTo) {
  if (!thread_.joinable()) return;
  final_.store(upTo);
  WakeIfAsleep();
}

bool BehindWriter::WriteUpTo(std::uint64_t end) {
  while (done_ < end) {
    const auto piece = bytes_.subspan(static_cast<std::size_t>(done_),
                                      static_cast<std::size_t>(std::min(kPiece, end - done_)));
    crc_ = Crc32(piece, crc_);
    if (Status written = output_.Write(piece); !written.ok()) {
      failure_ = written;
      return false;
    }
    done_ += piece.size();
  }
  return true;
}

// Whole pieces as they become final, the rest once the maker has finished; false when stopped.
bool BehindWriter::WaitForWork(std::uint64_t& end, bool& last) {
  const auto ready = [this] {
    return order_.load() != Order::kWrite || final_.load() - done_ >= kPiece;
  };
  if (!SpinFor(ready)) {
    std::unique_lock lock(mutex_);
    asleep_.store(true);
    wake_.wait(lock, ready);
    asleep_.store(false);
  }
  const Order order = order_.load();
  const std::uint64_t final = final_.load();
  last = order == Order::kFinish;
  end = last ? final : final - (final - done_) % kPiece;
  return order != Order::kStop;
}

void BehindWriter::Run() {
  std::uint64_t end = 0;
  bool last = false;
  while (WaitForWork(end, last) && WriteUpTo(end) && !last) {
  }
  exited_.store(true);
}

Status BehindWriter::Finish(std::uint64_t size, std::uint32_t& crc) {
  if (thread_.joinable()) {
    final_.store(size);
    Tell(Order::kFinish);
    SpinFor([this] { return exited_.load(); });
    thread_.join();
  } else {
    WriteUpTo(size);
  }
  crc = crc_;
  return failure_;
}

}  // namespace zelvane

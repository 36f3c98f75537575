#pragma once
// Writes a target into its output file from a second thread while the target is still being
// made: the maker says how far its bytes are final, and the writer follows, taking the CRC32 of
// what it writes. Writing a few MiB costs as much as making them, so the two then overlap.

#include "common/ByteStreams.h"
#include "common/Status.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>

namespace zelvane {

class BehindWriter final {
 public:
  /// `output` is open; `bytes` stays where it is until Finish. Without a second thread the whole
  /// writing happens in Finish.
  BehindWriter(ByteSink& output, std::span<const std::uint8_t> bytes);
  ~BehindWriter();  // stops the writing; the caller's output is then discarded
  BehindWriter(const BehindWriter&) = delete;
  BehindWriter& operator=(const BehindWriter&) = delete;

  /// The bytes before `upTo` will not change again.
  void Final(std::uint64_t upTo);
  /// Waits until the first `size` bytes are written; `crc` is their CRC32.
  Status Finish(std::uint64_t size, std::uint32_t& crc);

 private:
  enum class Order { kWrite, kFinish, kStop };
  void Run();
  bool WaitForWork(std::uint64_t& end, bool& last);
  bool WriteUpTo(std::uint64_t end);  // false once a write failed
  void Tell(Order order);
  void WakeIfAsleep();

  ByteSink& output_;
  std::span<const std::uint8_t> bytes_;
  std::uint64_t done_ = 0;  // the writer's alone until it has exited
  std::uint32_t crc_ = 0;
  Status failure_ = Status::Ok();
  std::atomic<std::uint64_t> final_{0};
  std::atomic<Order> order_{Order::kWrite};
  std::atomic<bool> asleep_{false};
  std::atomic<bool> exited_{false};
  std::mutex mutex_;  // only for falling asleep and waking
  std::condition_variable wake_;
  std::thread thread_;
};

}  // namespace zelvane

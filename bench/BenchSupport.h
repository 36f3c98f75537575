#pragma once
// What the core benchmarks share: made-up images, files, and the floor a tool is measured against
// (a plain copy of the same bytes, read and written in 1 MiB pieces into a new file).

#include "bench/Compare.h"
#include "common/Status.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace zelvane::bench {

inline constexpr std::size_t kMiB = 1024 * 1024;

/// Bytes that differ everywhere, the same for the same seed.
inline Bytes Noise(std::size_t size, std::uint32_t seed) {
  Bytes bytes(size);
  for (auto& b : bytes) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(seed >> 24);
  }
  return bytes;
}

inline void Write(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

/// A benchmark whose tool fails measures nothing: stop at once.
inline void Check(const Status& status) {
  if (!status.ok()) std::abort();
}

/// The floor: the given files' bytes, one after the other, into a new file.
inline void PlainCopy(const std::vector<std::string>& sources, const std::string& target) {
  static Bytes buffer(kMiB);
  const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  for (const std::string& source : sources) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    ssize_t got = 0;
    while ((got = ::read(in, buffer.data(), buffer.size())) > 0) {
      if (::write(out, buffer.data(), static_cast<std::size_t>(got)) != got) std::abort();
    }
    ::close(in);
  }
  ::close(out);
}

}  // namespace zelvane::bench

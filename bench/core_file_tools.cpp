// The file tools against the floor: a plain copy of the same bytes (read and write in 1 MiB
// pieces into a new file). Each benchmark reports tool_ms, floor_ms and their ratio.
#include "bench/BenchSupport.h"
#include "catalog/IdentifyMany.h"
#include "catalog/RomCatalog.h"
#include "utilities/core/IpsPatch.h"
#include "utilities/core/LockOn.h"
#include "utilities/core/SmdBin.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zelvane::Bytes;
using namespace zelvane::bench;

// The files every benchmark works on, made once in a folder removed at exit.
struct Fixture {
  Fixture() {
    std::string pattern = (fs::temp_directory_path() / "zelvane-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root = pattern;
    Write(Path("rom.bin"), Noise(4 * kMiB, 1));
    zelvane::SilentProgress quiet;
    if (!zelvane::ConvertBinToSmd(Path("rom.bin"), Path("rom.smd"), quiet).ok()) std::abort();
    Write(Path("hack.ips"), MakePatch());
    Write(Path("sk.bin"), Noise(2 * kMiB, 2));
    Write(Path("s3.bin"), Noise(2 * kMiB, 3));
    fs::create_directory(Path("roms"));
    for (int i = 0; i < 1000; ++i)
      Write(Path("roms/" + std::to_string(i) + ".bin"), Noise(4096, i));
    fs::create_directory(Path("plain"));
    for (int i = 0; i < 2000; ++i) Write(Path("plain/" + std::to_string(i) + ".bin"), PlainRom(i));
  }
  ~Fixture() { fs::remove_all(root); }
  std::string Path(const std::string& name) const { return (root / name).string(); }

  // A plain image's first 4 KiB with its "SEGA" mark and a header.
  static Bytes PlainRom(int seed) {
    Bytes rom = Noise(4096, static_cast<std::uint32_t>(seed));
    const std::string header = "SEGA MEGA DRIVE ";
    std::copy(header.begin(), header.end(), rom.begin() + 0x100);
    std::fill(rom.begin() + 0x120, rom.begin() + 0x180, ' ');
    const std::string serial = "GM 00001009-00";
    std::copy(serial.begin(), serial.end(), rom.begin() + 0x180);
    return rom;
  }

  // 10,000 records of 1 to 64 bytes spread over the ROM.
  static Bytes MakePatch() {
    Bytes patch = {'P', 'A', 'T', 'C', 'H'};
    std::uint32_t seed = 7;
    for (int i = 0; i < 10000; ++i) {
      seed = seed * 1664525u + 1013904223u;
      const std::uint32_t offset = seed % (4 * kMiB - 64);
      const std::uint16_t length = static_cast<std::uint16_t>(1 + (seed >> 26));
      patch.insert(patch.end(),
                   {static_cast<std::uint8_t>(offset >> 16), static_cast<std::uint8_t>(offset >> 8),
                    static_cast<std::uint8_t>(offset), 0, static_cast<std::uint8_t>(length)});
      patch.insert(patch.end(), length, static_cast<std::uint8_t>(i));
    }
    patch.insert(patch.end(), {'E', 'O', 'F'});
    return patch;
  }

  fs::path root;
};

Fixture& Files() {
  static Fixture fixture;
  return fixture;
}

void BM_SmdToBin(benchmark::State& state) {
  Fixture& f = Files();
  zelvane::SilentProgress quiet;
  const std::string out = f.Path("out.bin");
  Compare(
      state, [&] { Check(zelvane::ConvertSmdToBin(f.Path("rom.smd"), out, quiet)); },
      [&] { PlainCopy({f.Path("rom.smd")}, out); }, [&] { fs::remove(out); });
}

void BM_BinToSmd(benchmark::State& state) {
  Fixture& f = Files();
  zelvane::SilentProgress quiet;
  const std::string out = f.Path("out.smd");
  Compare(
      state, [&] { Check(zelvane::ConvertBinToSmd(f.Path("rom.bin"), out, quiet)); },
      [&] { PlainCopy({f.Path("rom.bin")}, out); }, [&] { fs::remove(out); });
}

// Replacing an existing file also waits for the new bytes to reach the disk.
void BM_BinToSmdReplacing(benchmark::State& state) {
  Fixture& f = Files();
  zelvane::SilentProgress quiet;
  const std::string out = f.Path("out.smd");
  PlainCopy({f.Path("rom.bin")}, out);
  Compare(
      state, [&] { Check(zelvane::ConvertBinToSmd(f.Path("rom.bin"), out, quiet)); },
      [&] { PlainCopy({f.Path("rom.bin")}, out); }, [] {});
}

void BM_IpsApply(benchmark::State& state) {
  Fixture& f = Files();
  zelvane::SilentProgress quiet;
  const std::string out = f.Path("patched.bin");
  Compare(
      state,
      [&] { Check(zelvane::ApplyIpsPatch(f.Path("rom.bin"), f.Path("hack.ips"), out, quiet)); },
      [&] { PlainCopy({f.Path("rom.bin")}, out); }, [&] { fs::remove(out); });
}

void BM_LockOn(benchmark::State& state) {
  Fixture& f = Files();
  zelvane::SilentProgress quiet;
  const zelvane::LockOnJob job{f.Path("sk.bin"), f.Path("s3.bin"), "S3", "", f.Path("s3k.bin")};
  Compare(
      state, [&] { Check(zelvane::CreateLockOnRom(job, quiet)); },
      [&] {
        PlainCopy({job.knucklesRom, job.secondRom}, job.output);
      },
      [&] { fs::remove(job.output); });
}

// The floor reads the 512 header bytes of each file, all that recognition needs.
void BM_Identify1000(benchmark::State& state) {
  Fixture& f = Files();
  std::vector<std::string> paths;
  for (int i = 0; i < 1000; ++i) paths.push_back(f.Path("roms/" + std::to_string(i) + ".bin"));
  Compare(
      state,
      [&] {
        std::string code, serial;
        for (const auto& p : paths)
          benchmark::DoNotOptimize(zelvane::IdentifyRomFile(p, code, serial));
      },
      [&] {
        char header[512];
        for (const auto& p : paths) {
          const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
          benchmark::DoNotOptimize(::read(fd, header, sizeof header));
          ::close(fd);
        }
      },
      [] {});
}

// Identify as the command line does it, over plain images (recognised on two cores, the lines
// put out in order): each file's line goes into one buffer. The floor opens each file, reads its
// header once, closes it and puts out a line the same way: the least a recogniser can do.
void BM_Identify2000Plain(benchmark::State& state) {
  Fixture& f = Files();
  std::vector<std::string> paths;
  for (int i = 0; i < 2000; ++i) paths.push_back(f.Path("plain/" + std::to_string(i) + ".bin"));
  std::string out;
  std::vector<zelvane::RomIdentity> found(paths.size());
  const auto line = [&out](std::string_view what, const std::string& path) {
    out.append(what).append(1, '\t').append(path).append(1, '\n');
  };
  Compare(
      state,
      [&] {
        out.clear();
        zelvane::IdentifyRomFiles(paths, found);
        for (std::size_t i = 0; i < paths.size(); ++i) {
          if (found[i].status.ok()) line(found[i].code, paths[i]);
        }
        benchmark::DoNotOptimize(out.data());
      },
      [&] {
        out.clear();
        char header[0x18E];
        for (const auto& p : paths) {
          const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
          const bool read = ::pread(fd, header, sizeof header, 0) == sizeof header;
          ::close(fd);
          if (read) line(std::string_view(header + 0x180, 2), p);
        }
        benchmark::DoNotOptimize(out.data());
      });
}

BENCHMARK(BM_SmdToBin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinToSmd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinToSmdReplacing)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_IpsApply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LockOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Identify1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Identify2000Plain)->Unit(benchmark::kMillisecond);

}  // namespace

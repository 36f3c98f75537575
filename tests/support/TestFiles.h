#pragma once
// Temporary folders and whole-file helpers for the file tool tests.

#include "common/Status.h"
#include "utilities/core/Progress.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace zelvane::test {

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelvane-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Root() const { return path_; }

  /// Every name in the folder, hidden temporary files included.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      names.insert(entry.path().filename().string());
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

/// Bytes that differ from block to block and byte to byte, so misplaced bytes show.
inline Bytes Pattern(std::size_t size, std::uint32_t seed = 1) {
  Bytes bytes(size);
  std::uint32_t state = seed * 2654435761u + 1;
  for (auto& b : bytes) {
    state = state * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(state >> 24);
  }
  return bytes;
}

/// Keeps every report, for checking the order of status texts and the progress bar's last state;
/// `log` keeps all three kinds in the order they came.
class RecordingProgress final : public ProgressReporter {
 public:
  void SetStatusText(const std::string& text) override {
    statuses.push_back(text);
    log.push_back("status " + text);
  }
  void SetProgressRange(std::int64_t minimum, std::int64_t maximum) override {
    ranges.emplace_back(minimum, maximum);
    log.push_back("range " + std::to_string(minimum) + ".." + std::to_string(maximum));
  }
  void SetProgressValue(std::int64_t value) override {
    values.push_back(value);
    log.push_back("value " + std::to_string(value));
  }

  std::vector<std::string> statuses;
  std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
  std::vector<std::int64_t> values;
  std::vector<std::string> log;
};

}  // namespace zelvane::test

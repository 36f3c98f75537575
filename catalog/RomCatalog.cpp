#include "catalog/RomCatalog.h"

#include "common/Files.h"
#include "common/Latin1.h"
#include "common/RomImageFile.h"
#include "common/StringTable.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvane {
namespace {

// A field lying (partly) past the end of the file reads short, so it equals no serial or title.
std::string ReadField(std::istream& file, std::uint64_t offset, std::size_t length) {
  file.clear();
  file.seekg(static_cast<std::streamoff>(offset));
  std::string text(length, '\0');
  if (!file) return {};
  file.read(text.data(), static_cast<std::streamsize>(length));
  text.resize(static_cast<std::size_t>(file.gcount()));
  file.clear();
  return text;
}

std::string Upper(std::string_view text) {
  return UpperLatin1(text);
}

std::string TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string Spaces(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

const std::string kTitleS1 =
    "SONIC THE" + Spaces(15) + "HEDGEHOG" + Spaces(16) + "SONIC THE" + Spaces(15) + "HEDGEHOG";
const std::string kTitleS2 =
    "SONIC THE" + Spaces(13) + "HEDGEHOG 2" + Spaces(16) + "SONIC THE" + Spaces(13) + "HEDGEHOG 2";
const std::string kTitleS3 =
    "SONIC THE" + Spaces(13) + "HEDGEHOG 3" + Spaces(16) + "SONIC THE" + Spaces(13) + "HEDGEHOG 3";
const std::string kTitleSK = "SONIC & KNUCKLES" + Spaces(32) + "SONIC & KNUCKLES";
const std::string kTitle3D = "SONIC 3D BLAST" + Spaces(34) + "SONIC 3D FLICKIES' ISLAND";
const std::string kTitleSpinball = "SONIC SPINBALL" + Spaces(34) + "SONIC SPINBALL";
const std::string kTitleCompilation = "SONIC COMPILATION" + Spaces(31) + "SONIC COMPILATION";
const std::string kTitleStudium = "SONIC STUDIUM" + Spaces(35) + "SONIC STUDIUM";

struct TitleRule {
  const std::string* title;
  const char* code;
};

struct SerialRule {
  std::string prefix;
  std::array<TitleRule, 2> titles;
};

const std::array<SerialRule, 12>& SerialRules() {
  static const std::array<SerialRule, 12> rules = {{
      {"GM 00001009-", {{{&kTitleS1, "S1"}, {nullptr, nullptr}}}},
      {"GM 00004049-", {{{&kTitleS1, "S1R2"}, {&kTitleS2, "S2v1.54"}}}},
      {"GM 00001051-", {{{&kTitleS2, "S2"}, {&kTitleS3, "S3BH"}}}},
      {"GM MK-1079 -", {{{&kTitleS3, "S3"}, {nullptr, nullptr}}}},
      {"GM MK-1563 -", {{{&kTitleSK, "SK"}, {nullptr, nullptr}}}},
      {"GM MK-1844 -", {{{&kTitle3D, "S3D"}, {nullptr, nullptr}}}},
      {std::string("GN NK-1\x01"
                   "3\x01 -",
                   12),
       {{{&kTitleSpinball, "SSB"}, {nullptr, nullptr}}}},
      {"GM T-????? -", {{{&kTitleSpinball, "SSBB"}, {nullptr, nullptr}}}},
      {"GM G-4112  -", {{{&kTitleSpinball, "SSBJ"}, {nullptr, nullptr}}}},
      {"GM MK-1190 -", {{{&kTitleCompilation, "SCOM"}, {nullptr, nullptr}}}},
      {"GM XXXXXXXX-", {{{&kTitleStudium, "SCR"}, {&kTitleS1, "S1BH"}}}},
      {"GM xxxxxxxx-", {{{&kTitleStudium, "SCR"}, {&kTitleS1, "S1BH"}}}},
  }};
  return rules;
}

// The serial without its two release digits; a text of fewer than two characters has none.
std::string_view Prefix(std::string_view serial) {
  return serial.size() < 2 ? std::string_view{} : serial.substr(0, serial.size() - 2);
}

std::string RefineLockOn(std::string_view lockOnSerial) {
  const std::string_view q = Prefix(lockOnSerial);
  if (q == "GM 00001009-" || q == "GM 00004049-") return "S1K";
  if (q == "GM 00001051-") return "S2K";
  if (q == "GM MK-1079 -") return "S3K";
  return "SO";
}

}  // namespace

std::string ReadRomSerial(std::istream& file) {
  return Upper(ReadField(file, 0x180, 14));
}

std::string ReadRomTitles(std::istream& file) {
  return Upper(TrimSpaces(ReadField(file, 0x120, 96)));
}

std::string ReadLockOnSerial(std::istream& file) {
  return Upper(TrimSpaces(ReadField(file, 0x200180, 14)));
}

std::string IdentifyRom(std::string_view serial, std::string_view titles,
                        std::string_view lockOnSerial) {
  const std::string_view p = Prefix(serial);
  const auto& rules = SerialRules();
  const auto rule =
      std::find_if(rules.begin(), rules.end(), [&](const SerialRule& r) { return r.prefix == p; });
  if (rule == rules.end()) return "?";
  std::string code;
  for (const TitleRule& t : rule->titles) {
    if (t.title != nullptr && *t.title == titles) {
      code = t.code;
      break;
    }
  }
  if (code == "SK" && !lockOnSerial.empty()) code = RefineLockOn(lockOnSerial);
  return code.empty() ? "U" : code;
}

std::string RomTypeName(std::string_view code, bool shortName) {
  for (int row = 0; row < 18; ++row)
    if (LoadResString(700 + row) == code) return LoadResString(800 + row);
  return shortName ? "Unknown" : "Unknown ROM";
}

Status IdentifyRomFile(const std::string& path, std::string& code, std::string& serial) {
  // Two small reads by position: identifying a folder of ROMs should cost little more than
  // opening the files. An SMD image is read at its plain image's offsets.
  RomImageFile file;
  if (Status opened = file.Open(path, FieldFile::Access::ReadOnly); !opened.ok()) return opened;
  Status failed = Status::Ok();
  auto readAt = [&file, &failed](std::uint64_t offset, std::size_t length) {
    // A field lying (partly) past the end reads short, so it equals no serial or title.
    const std::uint64_t size = file.Size();
    const auto count =
        offset >= size ? 0
                       : static_cast<std::size_t>(std::min<std::uint64_t>(length, size - offset));
    Bytes bytes;
    if (Status read = file.Read(offset, count, bytes); !read.ok() && failed.ok()) failed = read;
    return std::string(bytes.begin(), bytes.end());
  };
  const std::string header = readAt(0x120, 0x180 + 14 - 0x120);
  const auto field = [&](std::size_t from, std::size_t length) {
    return from >= header.size() ? std::string() : header.substr(from, length);
  };
  serial = Upper(field(0x180 - 0x120, 14));
  const std::string titles = Upper(TrimSpaces(field(0, 96)));
  const bool lockedOn = file.Size() > kLockOnBoundary;
  const std::string lockOn = lockedOn ? Upper(TrimSpaces(readAt(0x200180, 14))) : std::string();
  (void)file.Close();
  if (!failed.ok()) return failed;
  code = IdentifyRom(serial, titles, lockOn);
  return Status::Ok();
}

}  // namespace zelvane

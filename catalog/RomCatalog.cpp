/*
 * Recognises a ROM from its header: the 14-byte serial at 0x180, the 96-byte title area at 0x120
 * and, only past kLockOnBoundary, a second serial at 0x200180. IdentifyRom looks the serial up
 * without its two release digits and picks a code by exact title match. For "SK" it refines the
 * code from the lock-on serial. IdentifyRomFile reads these fields with pread from a plain image
 * and passes SMD dumps to IdentifySmdFile, which reads through RomImageFile. The istream readers
 * serve callers that already hold a stream, and RomTypeRows turns codes into display names.
 */
#include "catalog/RomCatalog.h"

#include "common/Files.h"
#include "common/Latin1.h"
#include "common/RomImageFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <span>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvane {
namespace {

// A field lying (partly) past the end of the file reads short, so it equals no serial or title.
std::string ReadField(std::istream& file, std::uint64_t offset, std::size_t length) {
  // Clears any fail state left by an earlier read so the seek can work. A seek that still fails
  // gives an empty text.
  file.clear();
  file.seekg(static_cast<std::streamoff>(offset));
  std::string text(length, '\0');
  if (!file) return {};
  file.read(text.data(), static_cast<std::streamsize>(length));
  // Shrinks the text to what was actually read, so a field cut by the end of the file comes back
  // short (for example 4 of 14 bytes) and matches no rule.
  text.resize(static_cast<std::size_t>(file.gcount()));
  // Clears the eof flag set by a short read so the next field read on the same stream starts
  // clean.
  file.clear();
  return text;
}

std::string Upper(std::string_view text) {
  return UpperLatin1(text);
}

// Strips only spaces, not tabs or NULs. An all-space text gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string TrimSpaces(std::string_view text) {
  return std::string(Trimmed(text));
}

std::string Spaces(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// Each title is two 48-character names joined. The first is padded to 48 (9+15+8+16) and the
// second is left unpadded, because the header's titles are trimmed of trailing spaces before they
// are compared.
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

// A title to match exactly and the code it gives. A null title marks an unused slot.
struct TitleRule {
  const std::string* title;
  const char* code;
};

// A serial prefix with up to two titles, tried in order. The first title equal to the header's
// trimmed titles gives the code.
struct SerialRule {
  std::string prefix;
  std::array<TitleRule, 2> titles;
};

// Prefixes are compared whole with ==. Characters such as '?' and 'X' in them are ordinary
// characters, not wildcards.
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
  // For example, "GM 00001051-00" gives "GM 00001051-". A serial cut short by the end of the file
  // gives a prefix that equals no rule.
  return serial.size() < 2 ? std::string_view{} : serial.substr(0, serial.size() - 2);
}

// Called only for an "SK" match. The locked-on serial's prefix picks a combined code, and any
// other serial, including a short one, gives "SO".
std::string RefineLockOn(std::string_view lockOnSerial) {
  const std::string_view q = Prefix(lockOnSerial);
  if (q == "GM 00001009-" || q == "GM 00004049-") return "S1K";
  if (q == "GM 00001051-") return "S2K";
  if (q == "GM MK-1079 -") return "S3K";
  return "SO";
}

}  // namespace

// Unlike the titles and the lock-on serial, the serial is not trimmed, so its prefix keeps its
// exact positions.
std::string ReadRomSerial(std::istream& file) {
  return Upper(ReadField(file, 0x180, 14));
}

std::string ReadRomTitles(std::istream& file) {
  return Upper(TrimSpaces(ReadField(file, 0x120, 96)));
}

std::string ReadLockOnSerial(std::istream& file) {
  return Upper(TrimSpaces(ReadField(file, 0x200180, 14)));
}

// Returns "?" when no rule has the serial's prefix and "U" when a rule has it but no title
// matches. For example, prefix "GM 00001051-" with titles equal to kTitleS3 gives "S3BH".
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
  // An empty lock-on serial, as from an image not past the boundary, leaves "SK" unchanged.
  if (code == "SK" && !lockOnSerial.empty()) code = RefineLockOn(lockOnSerial);
  return code.empty() ? "U" : code;
}

// A static constexpr array seen as a span, so its rows outlive every caller.
std::span<const RomTypeRow> RomTypeRows() {
  // "\xDF" is the Latin-1 sharp s.
  static constexpr RomTypeRow kRows[] = {
      {"S1", "Sonic the Hedgehog 1"},
      {"S1K", "Full 3-D Special Stage"},
      {"S1R2", "Sonic the Hedgehog 1 v1.01"},
      {"S1BH",
       "Vesk's Sonic 1 \xDF"
       "ETA Hoax"},
      {"S2", "Sonic the Hedgehog 2"},
      {"S2v1.54", "Sonic the Hedgehog 2 v1.54"},
      {"S2K", "Knuckles in Sonic the Hedgehog 2"},
      {"S3", "Sonic the Hedgehog 3"},
      {"S3K", "Sonic the Hedgehog 3 & Knuckles"},
      {"SK", "Sonic & Knuckles"},
      {"SO", "Single 3-D Special Stage"},
      {"S3D", "Sonic the Hedgehog 3-D Blast"},
      {"SSB", "Sonic the Hedgehog Spinball"},
      {"SSBJ", "Sonic the Hedgehog Spinball (Jap)"},
      {"SSBB",
       "Sonic the Hedgehog Spinball \xDF"
       "ETA"},
      {"SCR", "Sonic \"Crackers\""},
      {"SCOM", "Sonic Compilation"},
      {"S3BH",
       "Pilmer's Sonic 3 \xDF"
       "ETA HOAX"},
  };
  return kRows;
}

// A linear search by exact code. An unknown code gives "Unknown", or "Unknown ROM" when shortName
// is false.
std::string RomTypeName(std::string_view code, bool shortName) {
  for (const RomTypeRow& row : RomTypeRows())
    if (row.code == code) return std::string(row.name);
  return shortName ? "Unknown" : "Unknown ROM";
}

namespace {

// The header's titles and serial lie from 0x120 to 0x18E.
constexpr std::size_t kHeaderStart = 0x120;
// The serial ends 14 bytes after 0x180, so the header range is 0x120 to 0x18E, which is 110 bytes.
constexpr std::size_t kHeaderEnd = 0x180 + 14;

// Recognises the header read through `readAt` (plain offsets; past the end it reads short, so a
// missing field equals no serial or title). `size` is the plain image's length.
template <typename ReadAt>
std::string IdentifyThrough(ReadAt readAt, std::uint64_t size, std::string& serial) {
  // One read covers both serial and titles. Field offsets inside it are relative to 0x120, so the
  // serial starts at 0x60.
  const std::string header = readAt(kHeaderStart, kHeaderEnd - kHeaderStart);
  const auto field = [&](std::size_t from, std::size_t length) {
    // A header read short gives an empty or cut field instead of an out-of-range substr.
    return from >= header.size() ? std::string() : header.substr(from, length);
  };
  serial = Upper(field(0x180 - kHeaderStart, 14));
  const std::string titles = Upper(TrimSpaces(field(0, 96)));
  // The lock-on serial is read only when the plain image is longer than kLockOnBoundary, and
  // otherwise stays empty.
  const std::string lockOn =
      size > kLockOnBoundary ? Upper(TrimSpaces(readAt(0x200180, 14))) : std::string();
  return IdentifyRom(serial, titles, lockOn);
}

Status IdentifySmdFile(const std::string& path, std::string& code, std::string& serial) {
  RomImageFile file;
  if (Status opened = file.Open(path, FieldFile::Access::ReadOnly); !opened.ok()) return opened;
  Status failed = Status::Ok();
  // Only the first read failure is kept. Later reads still run and return whatever bytes they got.
  auto readAt = [&file, &failed](std::uint64_t offset, std::size_t length) {
    const std::uint64_t size = file.Size();
    // Offsets past the end read as empty and lengths are clamped to the file's size, so no read
    // asks beyond the end.
    if (offset >= size) return std::string();
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(length, size - offset));
    Bytes bytes;
    if (Status read = file.Read(offset, count, bytes); !read.ok() && failed.ok()) failed = read;
    return std::string(bytes.begin(), bytes.end());
  };
  const std::string found = IdentifyThrough(readAt, file.Size(), serial);
  (void)file.Close();
  // A close failure is ignored. On a read failure `code` is left untouched, although
  // IdentifyThrough has already set `serial`.
  if (!failed.ok()) return failed;
  code = found;
  return Status::Ok();
}

// Opened without blocking, so a FIFO cannot hold it, and left so: reading a regular file never
// blocks, and setting the flag back would cost two more calls a file.
Status OpenForHeader(const std::string& path, int& fd, struct stat& info) {
  fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return SystemFailure("open", path);
  // A regular file stays open. Anything else is closed and reopened through OpenRegularFile only
  // to get its refusal message.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return Status::Ok();
  ::close(fd);
  // Not a regular file: refused in the words every tool uses.
  Status refused = OpenRegularFile(path, O_RDONLY, fd, info);
  if (refused.ok()) {
    ::close(fd);
    // If the reopen succeeds, the path became a regular file between the two opens, so it is
    // refused as changed.
    refused = Status::Fail("cannot open " + path + ": it changed while it was read");
  }
  // On every failure fd is -1, so callers must not close it.
  fd = -1;
  return refused;
}

// What the start of a file says of its form: a plain image's "SEGA" mark is in its first
// kHeaderEnd bytes, the common case and one read; anything else needs as much as JudgeRomForm
// looks at.
Status JudgeOpenFile(const std::string& path, int fd, const struct stat& info,
                     std::span<char> start, std::size_t& got, RomForm& form) {
  const auto bytes = [&start](std::size_t count) {
    return std::span(reinterpret_cast<const std::uint8_t*>(start.data()), count);
  };
  form = RomForm::Bin;
  // The first read asks for exactly kHeaderEnd bytes. If all of them arrive and HoldsSegaMark
  // finds the mark, the file is taken as a plain image with no second read.
  ssize_t read = ::pread(fd, start.data(), kHeaderEnd, 0);
  if (read == static_cast<ssize_t>(kHeaderEnd) && HoldsSegaMark(bytes(kHeaderEnd))) {
    got = kHeaderEnd;
    return Status::Ok();
  }
  // Otherwise the whole buffer is re-read from offset 0, because JudgeRomForm needs more than the
  // header to tell the forms apart.
  read = ::pread(fd, start.data(), start.size(), 0);
  if (read < 0) return Status::Fail("cannot read " + path + ": " + std::strerror(errno));
  got = static_cast<std::size_t>(read);
  // JudgeRomForm's error is prefixed with the path, giving "<path> is <reason>".
  if (Status judged = JudgeRomForm(bytes(got), static_cast<std::uint64_t>(info.st_size), form);
      !judged.ok())
    return Status::Fail(path + " is " + judged.error());
  return Status::Ok();
}

}  // namespace

// Recognised from one buffer on the stack: a plain image costs one read (two past the lock-on
// boundary); an SMD dump is read through its interleave.
Status IdentifyRomFile(const std::string& path, std::string& code, std::string& serial) {
  int fd = -1;
  struct stat info {};
  if (Status opened = OpenForHeader(path, fd, info); !opened.ok()) return opened;
  // The buffer is sized for JudgeRomForm's look: the SMD header plus one block.
  char start[kSmdHeaderSize + kSmdBlockSize];
  std::size_t got = 0;
  RomForm form = RomForm::Bin;
  if (Status judged = JudgeOpenFile(path, fd, info, start, got, form); !judged.ok()) {
    ::close(fd);
    return judged;
  }
  // An SMD file is closed here and reopened by IdentifySmdFile, which reads the fields through the
  // interleave.
  if (form == RomForm::Smd) {
    ::close(fd);
    return IdentifySmdFile(path, code, serial);
  }
  // The header span is clamped to what was read. With got below 0x120 it is empty, and with got
  // between 0x120 and 0x18E it is cut short.
  const std::span<char> header(start + kHeaderStart,
                               std::min(got, kHeaderEnd) - std::min(got, kHeaderStart));
  // Upper-cased in place in the stack buffer, so serial and titles need no copies. titles stays a
  // view into start.
  UpperLatin1InPlace(header);
  const std::string_view text(header.data(), header.size());
  const auto field = [&text](std::size_t from, std::size_t length) {
    return from >= text.size() ? std::string_view() : text.substr(from, length);
  };
  serial.assign(field(0x180 - kHeaderStart, 14));
  const std::string_view titles = Trimmed(field(0, 96));
  char lockOnBytes[14];
  std::string_view lockOn;
  int readError = 0;
  // The second pread runs only for files longer than kLockOnBoundary. A short or failed read gives
  // an empty or cut lock-on serial.
  if (static_cast<std::uint64_t>(info.st_size) > kLockOnBoundary) {
    const ssize_t read = ::pread(fd, lockOnBytes, sizeof lockOnBytes, 0x200180);
    // errno is saved at once because the later close may change it.
    if (read < 0) readError = errno;
    const std::span<char> bytesRead(lockOnBytes, read > 0 ? static_cast<std::size_t>(read) : 0);
    UpperLatin1InPlace(bytesRead);
    lockOn = Trimmed(std::string_view(bytesRead.data(), bytesRead.size()));
  }
  ::close(fd);
  // A lock-on read error fails the whole identification, leaving `code` unchanged although
  // `serial` was already assigned.
  if (readError != 0) return Status::Fail("cannot read " + path + ": " + std::strerror(readError));
  // titles and lockOn are views into stack buffers that are still alive here.
  code = IdentifyRom(serial, titles, lockOn);
  return Status::Ok();
}

}  // namespace zelvane

/*
 * Reads what a patch file records about itself and turns it into text. ReadPatchFacts tells the
 * kind from the first bytes and hands the file to the reader for that kind. IPS records are
 * stepped through with the buffered Sequential reader, BPS sizes and metadata come through
 * BpsReader and its CRCs from the footer, and a UPS file is read whole and its own CRC checked.
 * DescribePatch lists the facts as label and value pairs, and CheckPatchFits compares them with a
 * ROM file: by reach for IPS, by size and CRC32 for the others.
 */
#include "utilities/core/PatchInfo.h"

#include "common/Files.h"
#include "common/Hex.h"
#include "utilities/core/BpsFormat.h"
#include "utilities/core/BpsReader.h"
#include "utilities/core/RomHash.h"
#include "utilities/core/UpsPatch.h"

#include <algorithm>

namespace zelvane {
namespace {

// Metadata past this is counted, not kept: a patch may carry megabytes of it.
constexpr std::size_t kShownMetadata = 1024;
constexpr std::size_t kBufferSize = 64 * 1024;

// Reads a file front to back through a small buffer.
class Sequential {
 public:
  // The buffer holds file bytes [start_, start_ + filled_); pos_ is the next byte to hand out.
  explicit Sequential(ByteSource& file) : file_(file), buffer_(kBufferSize) {}
  std::uint64_t position() const { return pos_; }
  std::uint64_t remaining() const { return file_.Size() - pos_; }
  Status Read(std::span<std::uint8_t> out) {
    for (std::size_t done = 0; done < out.size(); ++done) {
      // Once pos_ leaves the buffered window, because the buffer is used up or a Skip jumped past
      // it, the buffer is refilled from pos_.
      if (pos_ >= start_ + filled_) {
        start_ = pos_;
        filled_ = static_cast<std::size_t>(std::min<std::uint64_t>(kBufferSize, remaining()));
        if (filled_ == 0) return Status::Fail("read past the end of the patch");
        if (Status read = file_.ReadAt(start_, std::span(buffer_).first(filled_)); !read.ok())
          return read;
      }
      out[done] = buffer_[static_cast<std::size_t>(pos_++ - start_)];
    }
    return Status::Ok();
  }
  // Big-endian: the bytes 01 02 03 give 0x010203.
  std::uint64_t Number(std::span<const std::uint8_t> bytes) {
    std::uint64_t value = 0;
    for (const std::uint8_t b : bytes) value = value << 8 | b;
    return value;
  }
  // Only moves pos_; the next Read refills as needed, and callers check remaining() first.
  void Skip(std::uint64_t count) { pos_ += count; }

 private:
  ByteSource& file_;
  Bytes buffer_;
  std::uint64_t start_ = 0;
  std::size_t filled_ = 0;
  std::uint64_t pos_ = 0;
};

Status IpsInvalid(const std::string& why) {
  return Status::Fail("Invalid IPS patch: " + why);
}

// A record is a 3-byte offset and a 2-byte length, both big-endian, or the three letters EOF that
// end the list.
Status ReadIpsRecord(Sequential& in, PatchFacts& facts, bool& ended) {
  const std::uint64_t at = in.position();
  if (in.remaining() == 0)
    return IpsInvalid("it ends at " + Hex(at) + " without \"EOF\"; it may have been cut short");
  if (in.remaining() < 3) return IpsInvalid("the record at " + Hex(at) + " is cut short");
  std::uint8_t head[5] = {};
  if (Status read = in.Read(std::span(head, 3)); !read.ok()) return read;
  if (head[0] == 'E' && head[1] == 'O' && head[2] == 'F') {
    ended = true;
    return Status::Ok();
  }
  if (in.remaining() < 2) return IpsInvalid("the record at " + Hex(at) + " is cut short");
  if (Status read = in.Read(std::span(head + 3, 2)); !read.ok()) return read;
  const std::uint64_t offset = in.Number(std::span(head, 3));
  std::uint64_t length = in.Number(std::span(head + 3, 2));
  ++facts.records;
  // A length of 0 marks a run record: two more bytes give the run's length and the third is the
  // byte repeated.
  if (length == 0) {
    std::uint8_t run[3] = {};
    if (in.remaining() < 3) return IpsInvalid("the record at " + Hex(at) + " is cut short");
    if (Status read = in.Read(run); !read.ok()) return read;
    length = in.Number(std::span(run, 2));
    if (length == 0)
      return IpsInvalid("the run-length record at " + Hex(at) + " has a length of 0");
    ++facts.runRecords;
  } else {
    if (in.remaining() < length) return IpsInvalid("the record at " + Hex(at) + " is cut short");
    in.Skip(length);
  }
  // The last byte the record writes: offset 0x100 with length 0x10 gives 0x10F.
  const std::uint64_t last = offset + length - 1;
  facts.highestOffset = std::max(facts.highestOffset.value_or(0), last);
  return Status::Ok();
}

Status ReadIpsFacts(InputFile& file, PatchFacts& facts) {
  Sequential in(file);
  std::uint8_t magic[5] = {};
  if (in.remaining() < 5 || !in.Read(magic).ok())
    return IpsInvalid("it does not begin with \"PATCH\"");
  for (bool ended = false; !ended;) {
    if (Status read = ReadIpsRecord(in, facts, ended); !read.ok()) return read;
  }
  std::uint8_t cut[3] = {};
  // Exactly three bytes after EOF are read as the size to cut the ROM to; any other leftover is
  // ignored.
  if (in.remaining() == 3 && in.Read(cut).ok()) facts.truncation = in.Number(cut);
  return Status::Ok();
}

Status ReadBpsFacts(InputFile& file, PatchFacts& facts) {
  if (Status sound = CheckBpsPatch(file); !sound.ok()) return sound;
  SilentProgress quiet;
  BpsReader reader(file, quiet);
  if (Status n = reader.Number(facts.sourceSize); !n.ok()) return n;
  if (Status n = reader.Number(facts.targetSize); !n.ok()) return n;
  if (Status n = reader.Number(facts.metadataSize); !n.ok()) return n;
  // The declared metadata size is checked against what is left before any of it is read.
  if (facts.metadataSize > reader.remaining())
    return BpsInvalid("its metadata runs past the end of the patch");
  // Only the first kShownMetadata bytes are kept; metadataSize keeps the full count for
  // MetadataText.
  facts.metadata.resize(
      static_cast<std::size_t>(std::min<std::uint64_t>(facts.metadataSize, kShownMetadata)));
  auto* text = reinterpret_cast<std::uint8_t*>(facts.metadata.data());
  if (Status read = reader.Read(std::span(text, facts.metadata.size())); !read.ok()) return read;
  std::uint8_t footer[kBpsFooterSize] = {};
  // The footer holds three little-endian CRC32s at 0, 4 and 8: source, target and patch.
  if (Status read = file.ReadAt(file.Size() - kBpsFooterSize, footer); !read.ok()) return read;
  facts.sourceCrc = ReadLittle32(footer);
  facts.targetCrc = ReadLittle32(std::span(footer).subspan(4));
  facts.patchCrc = ReadLittle32(std::span(footer).subspan(8));
  return Status::Ok();
}

Status ReadUpsFacts(InputFile& file, const std::string& path, PatchFacts& facts) {
  // The whole file is read into memory next, so its size is checked first.
  if (file.Size() > kBpsMaxFileSize)
    return Status::Fail(path + " is larger than 256 MiB, the most Zelvane holds in memory");
  Bytes patch;
  if (Status read = file.ReadAll(patch); !read.ok()) return read;
  UpsHeader header;
  if (Status read = ReadUpsHeader(patch, header); !read.ok()) return read;
  // The patch CRC covers every byte but the last four.
  const std::uint32_t crc = Crc32(std::span(patch).first(patch.size() - 4));
  if (crc != header.patchCrc) {
    return UpsInvalid("its CRC32 is " + Crc32Text(crc) + " where it should be " +
                      Crc32Text(header.patchCrc) + "; it is damaged or was cut short");
  }
  facts.sourceSize = header.sourceSize;
  facts.targetSize = header.targetSize;
  facts.sourceCrc = header.sourceCrc;
  facts.targetCrc = header.targetCrc;
  facts.patchCrc = header.patchCrc;
  return Status::Ok();
}

std::string SizeText(std::uint64_t size) {
  return GroupedNumber(size) + " bytes";
}

std::string MetadataText(const PatchFacts& facts) {
  if (facts.metadataSize == 0) return "none";
  std::string text = EscapedText(facts.metadata);
  // With 5,000 bytes of metadata the text ends "... (5,000 bytes in all; the first 1,024 shown)".
  if (facts.metadataSize > facts.metadata.size()) {
    text += " ... (" + SizeText(facts.metadataSize) + " in all; the first " +
            GroupedNumber(facts.metadata.size()) + " shown)";
  }
  return text;
}

const char* KindName(PatchKind kind) {
  switch (kind) {
    case PatchKind::kIps:
      return "IPS";
    case PatchKind::kBps:
      return "BPS";
    case PatchKind::kUps:
      return "UPS";
    default:
      return "unknown";
  }
}

}  // namespace

Status ReadPatchFacts(const std::string& path, PatchFacts& facts) {
  facts = {};
  InputFile file;
  if (Status opened = file.Open(path); !opened.ok()) return opened;
  std::uint8_t start[5] = {};
  // A file shorter than five bytes gives PatchKindOf only the bytes it has.
  const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), sizeof start));
  if (Status read = file.ReadAt(0, std::span(start, length)); !read.ok()) return read;
  facts.kind = PatchKindOf(std::span(start, length));
  switch (facts.kind) {
    case PatchKind::kIps:
      return ReadIpsFacts(file, facts);
    case PatchKind::kBps:
      return ReadBpsFacts(file, facts);
    case PatchKind::kUps:
      return ReadUpsFacts(file, path, facts);
    default:
      return Status::Fail(path + " is not an IPS, BPS or UPS patch");
  }
}

std::vector<std::pair<std::string, std::string>> DescribePatch(const PatchFacts& facts) {
  std::vector<std::pair<std::string, std::string>> lines = {{"format", KindName(facts.kind)}};
  // IPS carries no sizes or CRCs, so its lines end here.
  if (facts.kind == PatchKind::kIps) {
    lines.push_back({"records", std::to_string(facts.records)});
    lines.push_back({"RLE records", std::to_string(facts.runRecords)});
    lines.push_back(
        {"highest offset", facts.highestOffset ? Hex(*facts.highestOffset) : std::string("none")});
    lines.push_back({"truncated to", facts.truncation ? SizeText(*facts.truncation) : "no"});
    return lines;
  }
  lines.push_back({"source size", SizeText(facts.sourceSize)});
  lines.push_back({"source CRC32", Crc32Text(facts.sourceCrc)});
  lines.push_back({"target size", SizeText(facts.targetSize)});
  lines.push_back({"target CRC32", Crc32Text(facts.targetCrc)});
  lines.push_back({"patch CRC32", Crc32Text(facts.patchCrc)});
  if (facts.kind == PatchKind::kBps) lines.push_back({"metadata", MetadataText(facts)});
  return lines;
}

Status CheckPatchFits(const PatchFacts& facts, const std::string& romPath, PatchFit& fit) {
  InputFile rom;
  if (Status opened = rom.Open(romPath); !opened.ok()) return opened;
  const std::uint64_t size = rom.Size();
  if (facts.kind == PatchKind::kIps) {
    // Fits when there are no records or the highest written byte lies inside the ROM: 0x10F fits a
    // ROM of 0x110 bytes but not one of 0x10F.
    fit.matches = !facts.highestOffset || *facts.highestOffset < size;
    const std::string reach = facts.highestOffset ? "its records reach " + Hex(*facts.highestOffset)
                                                  : "it has no records";
    fit.text =
        reach + "; yours has " + SizeText(size) +
        (fit.matches ? ", so every record lies inside it" : ", so a record lies past its end");
    return Status::Ok();
  }
  std::uint32_t crc = 0;
  if (Status read = Crc32OfFile(romPath, crc); !read.ok()) return read;
  // BPS and UPS need the exact size and CRC32 they name.
  fit.matches = size == facts.sourceSize && crc == facts.sourceCrc;
  fit.text = "made for a ROM of " + SizeText(facts.sourceSize) + ", CRC32 " +
             Crc32Text(facts.sourceCrc) + "; yours " +
             (fit.matches ? std::string("matches")
                          : "has " + SizeText(size) + ", CRC32 " + Crc32Text(crc));
  return Status::Ok();
}

std::string GroupedNumber(std::uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before every digit with a multiple of three digits after it: 1234567 gives
    // "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string EscapedText(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (c == '\\') {
      escaped += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F) {
      escaped += "\\x";
      escaped += kDigits[byte >> 4];
      escaped += kDigits[byte & 15];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace zelvane

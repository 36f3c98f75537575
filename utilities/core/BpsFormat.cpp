#include "utilities/core/BpsFormat.h"

#include "common/Hex.h"
#include "common/SharedLibrary.h"

#include <libdeflate.h>
#ifdef ZELVANE_ISAL_SONAME
#include <isa-l/crc.h>
#endif

namespace zelvane {
namespace {

#ifdef ZELVANE_ISAL_SONAME
using IsalCrc32 = decltype(&crc32_gzip_refl);

// ISA-L's CRC-32 is two to three times libdeflate's where the processor has carry-less multiply
// on wide registers. It is loaded at the first CRC, not at every start; when it cannot be,
// libdeflate's serves.
IsalCrc32 LoadIsalCrc32() {
  std::string why;
  return OpenSharedFunction<IsalCrc32>(ZELVANE_ISAL_SONAME, "crc32_gzip_refl", why)
      .value_or(nullptr);
}
#endif

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
#ifdef ZELVANE_ISAL_SONAME
  static const IsalCrc32 isal = LoadIsalCrc32();
  if (isal != nullptr) return isal(crc, bytes.data(), bytes.size());
#endif
  return libdeflate_crc32(crc, bytes.data(), bytes.size());
}

std::string Crc32Text(std::uint32_t crc) {
  return HexDigits(crc, 8);
}

void PutBpsNumber(std::uint64_t value, Bytes& out) {
  for (;;) {
    const auto low = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
    if (value == 0) {
      out.push_back(static_cast<std::uint8_t>(low | 0x80));
      return;
    }
    out.push_back(low);
    --value;
  }
}

int BpsNumberSize(std::uint64_t value) {
  int size = 1;
  for (value >>= 7; value != 0; value = (value - 1) >> 7) ++size;
  return size;
}

BpsNumberDecoder::Step BpsNumberDecoder::Add(std::uint8_t b) {
  // Nine bytes reach 63 bits; a longer number is no offset or length of any real file.
  if (++count_ > 9) return Step::kTooLong;
  value_ += (b & 0x7Full) * shift_;
  if (b & 0x80) return Step::kDone;
  shift_ <<= 7;
  value_ += shift_;
  return Step::kMore;
}

std::optional<std::uint64_t> ReadBpsNumber(std::span<const std::uint8_t> bytes, std::size_t& used) {
  BpsNumberDecoder decoder;
  for (used = 0; used < bytes.size();) {
    const BpsNumberDecoder::Step step = decoder.Add(bytes[used++]);
    if (step == BpsNumberDecoder::Step::kDone) return decoder.value();
    if (step == BpsNumberDecoder::Step::kTooLong) return std::nullopt;
  }
  return std::nullopt;
}

std::uint64_t BpsOffsetNumber(std::uint64_t from, std::uint64_t to) {
  return to >= from ? (to - from) << 1 : ((from - to) << 1) | 1;
}

std::uint32_t ReadLittle32(std::span<const std::uint8_t> bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

Status RefuseOversized(std::uint64_t size, const std::string& what) {
  if (size <= kBpsMaxFileSize) return Status::Ok();
  return Status::Fail(what + " is larger than 256 MiB, the most Zelvane's BPS patcher holds");
}

}  // namespace zelvane

/*
 * Computes the CRC32, MD5 and SHA-1 of a whole file in one pass, feeding each piece that EachPiece
 * reads to all three sums. The MD5 and SHA-1 functions come from Nettle, opened as a shared
 * library at the first HashFile call through LoadOnce, so a library that cannot load shows up as a
 * failure to hash that file. Crc32OfFile needs only the CRC and never touches Nettle. Pieces are
 * at most 1 MiB, so memory stays the same whatever the file's size.
 */
#include "utilities/core/RomHash.h"

#include "common/Files.h"
#include "common/SharedLibrary.h"
#include "utilities/core/BpsFormat.h"

#include <nettle/md5.h>
#include <nettle/sha1.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <span>

namespace zelvane {
namespace {

constexpr std::uint64_t kChunk = 1 << 20;

// Each byte becomes two digits, high nibble first: 0x9B gives "9b".
std::string LowerHex(std::span<const std::uint8_t> digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t b : digest) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

// Calls `take` with consecutive pieces of the file, in order, each at most kChunk bytes. An empty
// file allocates no buffer and never calls `take`; a 3 MiB file gives three 1 MiB pieces. A read
// failure is returned at once, after `take` may already have seen earlier pieces.
Status EachPiece(const std::string& path,
                 const std::function<void(std::span<const std::uint8_t>)>& take) {
  InputFile file;
  if (Status opened = file.Open(path); !opened.ok()) return opened;
  Bytes buffer(static_cast<std::size_t>(std::min(kChunk, file.Size())));
  for (std::uint64_t at = 0; at < file.Size();) {
    // The last piece may be a shorter prefix of the buffer: for a 1.5 MiB file the second piece is
    // 0.5 MiB.
    const std::span<std::uint8_t> piece(buffer.data(), std::min(kChunk, file.Size() - at));
    if (Status read = file.ReadAt(at, piece); !read.ok()) return read;
    take(piece);
    at += piece.size();
  }
  return Status::Ok();
}

// Nettle, loaded at the first hash: of every command and window, only identify --hash uses it.
struct Nettle {
  decltype(&nettle_md5_init) md5Init;
  decltype(&nettle_md5_update) md5Update;
  decltype(&nettle_md5_digest) md5Digest;
  decltype(&nettle_sha1_init) sha1Init;
  decltype(&nettle_sha1_update) sha1Update;
  decltype(&nettle_sha1_digest) sha1Digest;
};

// Returns the six functions only when the library opens and every symbol is found; the && chain
// stops at the first step that fails.
std::optional<Nettle> LoadNettleFrom(const char* name, std::string& why) {
  void* library = OpenSharedLibrary(name, why);
  Nettle f{};
  if (library != nullptr && FindSharedFunction(library, name, "nettle_md5_init", f.md5Init, why) &&
      FindSharedFunction(library, name, "nettle_md5_update", f.md5Update, why) &&
      FindSharedFunction(library, name, "nettle_md5_digest", f.md5Digest, why) &&
      FindSharedFunction(library, name, "nettle_sha1_init", f.sha1Init, why) &&
      FindSharedFunction(library, name, "nettle_sha1_update", f.sha1Update, why) &&
      FindSharedFunction(library, name, "nettle_sha1_digest", f.sha1Digest, why)) {
    return f;
  }
  return std::nullopt;
}

}  // namespace

Status HashFile(const std::string& path, FileHashes& out) {
  std::string why;
  const Nettle* nettle = LoadOnce<Nettle>(
      [](std::string& reason) { return LoadNettleFrom(ZELVANE_NETTLE_SONAME, reason); }, why);
  if (nettle == nullptr) return Status::Fail("cannot hash " + path + ": " + why);
  md5_ctx md5;
  sha1_ctx sha1;
  nettle->md5Init(&md5);
  nettle->sha1Init(&sha1);
  // The CRC starts at 0 and each piece continues from the previous value, so the result equals one
  // Crc32 over the whole file.
  std::uint32_t crc = 0;
  const Status read = EachPiece(path, [&](std::span<const std::uint8_t> piece) {
    crc = Crc32(piece, crc);
    nettle->md5Update(&md5, piece.size(), piece.data());
    nettle->sha1Update(&sha1, piece.size(), piece.data());
  });
  // On a read failure `out` is left as it was.
  if (!read.ok()) return read;
  std::uint8_t md5Digest[MD5_DIGEST_SIZE];
  std::uint8_t sha1Digest[SHA1_DIGEST_SIZE];
  nettle->md5Digest(&md5, sizeof md5Digest, md5Digest);
  nettle->sha1Digest(&sha1, sizeof sha1Digest, sha1Digest);
  out = {crc, LowerHex(md5Digest), LowerHex(sha1Digest)};
  return Status::Ok();
}

Status Crc32OfFile(const std::string& path, std::uint32_t& crc) {
  std::uint32_t sum = 0;
  const Status read =
      EachPiece(path, [&](std::span<const std::uint8_t> piece) { sum = Crc32(piece, sum); });
  // `crc` changes only when the whole file was read.
  if (read.ok()) crc = sum;
  return read;
}

}  // namespace zelvane

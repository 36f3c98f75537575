#include "utilities/core/RomHash.h"

#include "common/Files.h"
#include "utilities/core/BpsFormat.h"

#include <nettle/md5.h>
#include <nettle/sha1.h>

#include <algorithm>
#include <functional>
#include <span>

namespace zelvane {
namespace {

constexpr std::uint64_t kChunk = 1 << 20;

std::string LowerHex(std::span<const std::uint8_t> digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t b : digest) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

Status EachPiece(const std::string& path,
                 const std::function<void(std::span<const std::uint8_t>)>& take) {
  InputFile file;
  if (Status opened = file.Open(path); !opened.ok()) return opened;
  Bytes buffer(static_cast<std::size_t>(std::min(kChunk, file.Size())));
  for (std::uint64_t at = 0; at < file.Size();) {
    const std::span<std::uint8_t> piece(buffer.data(), std::min(kChunk, file.Size() - at));
    if (Status read = file.ReadAt(at, piece); !read.ok()) return read;
    take(piece);
    at += piece.size();
  }
  return Status::Ok();
}

}  // namespace

Status HashFile(const std::string& path, FileHashes& out) {
  md5_ctx md5;
  sha1_ctx sha1;
  md5_init(&md5);
  sha1_init(&sha1);
  std::uint32_t crc = 0;
  const Status read = EachPiece(path, [&](std::span<const std::uint8_t> piece) {
    crc = Crc32(piece, crc);
    md5_update(&md5, piece.size(), piece.data());
    sha1_update(&sha1, piece.size(), piece.data());
  });
  if (!read.ok()) return read;
  std::uint8_t md5Digest[MD5_DIGEST_SIZE];
  std::uint8_t sha1Digest[SHA1_DIGEST_SIZE];
  md5_digest(&md5, sizeof md5Digest, md5Digest);
  sha1_digest(&sha1, sizeof sha1Digest, sha1Digest);
  out = {crc, LowerHex(md5Digest), LowerHex(sha1Digest)};
  return Status::Ok();
}

Status Crc32OfFile(const std::string& path, std::uint32_t& crc) {
  std::uint32_t sum = 0;
  const Status read =
      EachPiece(path, [&](std::span<const std::uint8_t> piece) { sum = Crc32(piece, sum); });
  if (read.ok()) crc = sum;
  return read;
}

}  // namespace zelvane

#pragma once
// Hashes of a whole file, as ROM lists and patch notes name a ROM: CRC32, MD5 and SHA-1.

#include "common/Status.h"

#include <cstdint>
#include <string>

namespace zelvane {

struct FileHashes {
  std::uint32_t crc32 = 0;
  std::string md5;  // lower-case hexadecimal, as checksum tools print them
  std::string sha1;
};

/// Reads the regular file at `path` once, a piece at a time, for all three.
Status HashFile(const std::string& path, FileHashes& out);

/// The CRC32 of the regular file at `path`.
Status Crc32OfFile(const std::string& path, std::uint32_t& crc);

}  // namespace zelvane

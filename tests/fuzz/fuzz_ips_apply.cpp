// Any bytes as an IPS patch over a small ROM: malformed patches must fail cleanly, never crash.
#include "utilities/core/IpsPatch.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zelvane::Bytes image(256);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i);
  zelvane::SilentProgress progress;
  (void)zelvane::PatchImage({data, size}, image, progress);
  // Three offset bytes, two length bytes (or a 16-bit run): nothing can reach further.
  if (image.size() > 0xFFFFFF + 0xFFFF) __builtin_trap();
  return 0;
}

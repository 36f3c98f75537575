// Any bytes as an SMD image and as a binary ROM; what converts one way must convert back exactly.
#include "utilities/core/SmdBin.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelvane;
  SilentProgress progress;
  MemorySource smd({data, size});
  MemorySink bin;
  if (TranscodeSmdToBin(smd, bin, progress).ok() && bin.data.size() != size - kSmdHeaderSize)
    __builtin_trap();

  MemorySource plain({data, size});
  MemorySink stored;
  if (!TranscodeBinToSmd(plain, stored, progress).ok()) return 0;
  MemorySource storedSource(stored.data);
  MemorySink back;
  if (!TranscodeSmdToBin(storedSource, back, progress).ok()) __builtin_trap();
  if (back.data != Bytes(data, data + size)) __builtin_trap();
  return 0;
}

// Any bytes as a ROM image: recognition and naming always give an answer.
#include "catalog/RomCatalog.h"
#include "utilities/core/LockOn.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelvane;
  std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
  const std::string serial = ReadRomSerial(file);
  const std::string titles = ReadRomTitles(file);
  // Small inputs reach past 0x200000 only through the reader's own bounds checks.
  const std::string lockOn = ReadLockOnSerial(file);
  const std::string code = IdentifyRom(serial, titles, lockOn);
  if (code.empty() || RomTypeName(code, true).empty()) __builtin_trap();
  if (PredictLockOn(code).pictureKey.empty()) __builtin_trap();
  (void)RomPictureKey(code);
  (void)CheckFirstLockOnRom(code);
  return 0;
}

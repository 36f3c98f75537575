// Any text as a savestate place reference, and as editor text through the codecs.
#include "fields/TextCodecs.h"
#include "savestates/core/SavestatePlaces.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelvane;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto place = ParsePlace(text)) {
    if (text.find('|') == std::string_view::npos) __builtin_trap();
    (void)PlaceFileOffset(place->offset, SavestateLayout::KGen);
  }
  (void)SavestateEditorKindFor(std::span<const std::uint8_t>(data, size));

  // Decoded texts encode back to bytes that decode to the same text.
  struct Codec {
    std::string (*decode)(const Bytes&);
    Bytes (*encode)(std::string_view);
  };
  const Bytes bytes(data, data + size);
  for (const Codec& codec : {Codec{DecodeText1, EncodeText1}, Codec{DecodeText2, EncodeText2}}) {
    const std::string decoded = codec.decode(bytes);
    if (codec.decode(codec.encode(decoded)) != decoded) __builtin_trap();
  }
  const std::string pair = DecodePairText(bytes);
  if (DecodePairText(EncodePairText(pair)) != pair) __builtin_trap();
  if (EncodeText1(text).size() != size || EncodePairText(text).size() != 2 * size) __builtin_trap();
  return 0;
}

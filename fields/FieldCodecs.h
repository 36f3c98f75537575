#pragma once
// The codecs most editors share: game texts in a fixed-width field, lists bound through tables,
// and check boxes stored as one of two bytes.

#include "fields/FieldCodec.h"

#include <functional>
#include <memory>

namespace zelvane {

enum class TextMap { Level1, Level2 };

/// A text box over a fixed-width run of one-byte font codes, padded with spaces on save.
std::shared_ptr<const FieldCodec> MakeTextCodec(TextMap map, std::size_t width);

/// A drop-down list of fixed items. `toPosition` gives the item the bytes name (-1: none);
/// `toBytes` the bytes for an item.
struct ListBinding {
  std::vector<std::string> items;
  std::function<int(const Bytes&)> toPosition;
  std::function<Bytes(int position)> toBytes;
};
std::shared_ptr<const FieldCodec> MakeListCodec(ListBinding binding);

/// A check box over one byte: checked when `isChecked(byte)`, written as `checkedByte` or
/// `uncheckedByte`.
std::shared_ptr<const FieldCodec> MakeCheckCodec(std::function<bool(std::uint8_t)> isChecked,
                                                 std::uint8_t checkedByte,
                                                 std::uint8_t uncheckedByte);

}  // namespace zelvane

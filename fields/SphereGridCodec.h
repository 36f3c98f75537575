#pragma once
// A special stage layout as one field: 32 x 32 cells, one byte each, row by row from the top.
// The command line shows it as 2048 hexadecimal digits, two a cell; the same digits as 32 rows of
// 64 are how a layout travels as text (the clipboard), and either form reads back.

#include "fields/FieldCodec.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zelvane {

inline constexpr int kSphereGridSide = 32;
inline constexpr std::size_t kSphereGridCells = 1024;

/// Cell codes the grid draws; every other byte shows blank and is kept.
enum SphereCode : std::uint8_t {
  kSphereEmpty = 0,
  kSphereRed = 1,
  kSphereBlue = 2,
  kSphereStar = 3,
  kSphereRing = 4,
  kSphereYellow = 5,
};

/// The codec of a 1024-byte layout field.
std::shared_ptr<const FieldCodec> MakeSphereGridCodec();

/// `cells` as rows of 32 cells, two hexadecimal digits a cell, each row ending in a line break.
std::string SphereGridRows(const Bytes& cells);
/// 1024 cells from 2048 hexadecimal digits, on one line or with line breaks between them.
std::optional<Bytes> ParseSphereGridText(std::string_view text, std::string& why);

}  // namespace zelvane

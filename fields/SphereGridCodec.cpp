/*
 * Implements the grid codec, which keeps a special stage layout's bytes as its cells. It also
 * gives the layout's two text forms: one unbroken run of hexadecimal digits for the command line,
 * and 32 rows for copying. Parsing drops line breaks, so both forms pass the same check of 2048
 * digits. Every caller shares one codec instance.
 */
#include "fields/SphereGridCodec.h"

#include "common/Hex.h"

namespace zelvane {
namespace {

// The value of one hexadecimal digit in either case, or -1 for any other character.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

class SphereGridFieldCodec final : public FieldCodec {
 public:
  ControlKind Kind() const override { return ControlKind::Grid; }
  FieldValue Decode(const Bytes& bytes) const override {
    FieldValue value;
    // Every byte becomes its cell, including codes the grid does not draw.
    value.cells = bytes;
    return value;
  }
  // A grid that lost cells (never from the window) cannot say what to write: keep the file's.
  Bytes Encode(const FieldValue& value, const Bytes& loaded) const override {
    return value.cells.size() == kSphereGridCells ? value.cells : loaded;
  }
  std::string Show(const FieldValue& value) const override {
    std::string digits;
    digits.reserve(2 * value.cells.size());
    for (const std::uint8_t cell : value.cells) digits += HexDigits(cell, 2);
    return digits;
  }
  // Line breaks are skipped, so the rows of SphereGridRows read back.
  std::optional<FieldValue> Parse(std::string_view shown, std::string& why) const override {
    std::string text;
    text.reserve(shown.size());
    for (const char c : shown) {
      if (c != '\n' && c != '\r') text += c;
    }
    // Counted after line breaks are removed, so a row form with 32 breaks still counts 2048.
    if (text.size() != 2 * kSphereGridCells) {
      why = "a layout takes 2048 hexadecimal digits, two for each of its 1024 cells; this has " +
            std::to_string(text.size());
      return std::nullopt;
    }
    FieldValue value;
    value.cells.resize(kSphereGridCells);
    for (std::size_t cell = 0; cell < kSphereGridCells; ++cell) {
      // Cell n takes digits 2n and 2n+1, high digit first: "1A" gives 16 × 1 + 10 = 26.
      const int high = HexDigitValue(text[2 * cell]);
      const int low = HexDigitValue(text[2 * cell + 1]);
      if (high < 0 || low < 0) {
        why = "cell " + std::to_string(cell) + " is not two hexadecimal digits";
        return std::nullopt;
      }
      value.cells[cell] = static_cast<std::uint8_t>(16 * high + low);
    }
    return value;
  }
};

}  // namespace

std::string SphereGridRows(const Bytes& cells) {
  std::string rows;
  rows.reserve(cells.size() * 2 + kSphereGridSide);
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    rows += HexDigits(cells[cell], 2);
    // A break follows cells 31, 63 and so on. A cell count that is not a multiple of 32 leaves the
    // last row without a break.
    if (cell % kSphereGridSide == kSphereGridSide - 1) rows += '\n';
  }
  return rows;
}

std::optional<Bytes> ParseSphereGridText(std::string_view text, std::string& why) {
  // Goes through the shared codec, so both text forms obey one rule.
  std::optional<FieldValue> value = MakeSphereGridCodec()->Parse(text, why);
  if (!value) return std::nullopt;
  return std::move(value->cells);
}

std::shared_ptr<const FieldCodec> MakeSphereGridCodec() {
  // Built on the first call; every later call returns the same codec.
  static const auto codec = std::make_shared<SphereGridFieldCodec>();
  return codec;
}

}  // namespace zelvane

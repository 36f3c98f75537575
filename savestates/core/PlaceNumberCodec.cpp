/*
 * Wraps a savestate place, either one byte or one big-endian word, as a number field. Decode folds
 * the loaded bytes into a number, Encode turns a number back into exactly the place's width, and
 * Show and Parse give the command line's text form. PlaceMaximum bounds both Encode and Parse, so
 * any value Parse accepts encodes without falling back to the loaded bytes.
 */
#include "savestates/core/PlaceNumberCodec.h"

#include <charconv>

namespace zelvane {

std::uint32_t PlaceMaximum(PlaceType type) {
  return type == PlaceType::Byte ? 0xFF : 0xFFFF;
}

std::size_t PlaceWidth(PlaceType type) {
  return type == PlaceType::Byte ? 1 : 2;
}

namespace {

class PlaceNumberFieldCodec final : public FieldCodec {
 public:
  explicit PlaceNumberFieldCodec(PlaceType type) : type_(type) {}
  ControlKind Kind() const override { return ControlKind::Number; }
  FieldValue Decode(const Bytes& bytes) const override {
    FieldValue value;
    // A big-endian fold over however many bytes are given: 01 A0 gives 1 * 256 + 160 = 416.
    for (const std::uint8_t byte : bytes) value.number = value.number * 256 + byte;
    return value;
  }
  // The window keeps its values in range; a value from elsewhere that does not fit keeps the
  // file's bytes rather than a part of the number.
  Bytes Encode(const FieldValue& value, const Bytes& loaded) const override {
    if (value.number < 0 || value.number > static_cast<std::int64_t>(PlaceMaximum(type_)))
      return loaded;
    const auto number = static_cast<std::uint32_t>(value.number);
    if (type_ == PlaceType::Byte) return {static_cast<std::uint8_t>(number)};
    // High byte first: 416 encodes as 01 A0.
    return {static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number & 0xFF)};
  }
  std::string Show(const FieldValue& value) const override { return std::to_string(value.number); }
  std::optional<FieldValue> Parse(std::string_view text, std::string& why) const override {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
      // Only a leading "0x" or "0X" switches to base 16; "x1F" or "1Fh" fail below.
      text.remove_prefix(2);
      base = 16;
    }
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    // The empty check catches a bare "0x", the end check catches trailing characters as in "12g",
    // and a leading '-' is invalid_argument because from_chars takes no sign for an unsigned type.
    if (text.empty() || error == std::errc::invalid_argument || end != text.data() + text.size()) {
      why = "expected a number: decimal digits, or hexadecimal digits after 0x";
      return std::nullopt;
    }
    // For example, "256" for a byte fails as 0 to 255, and "0x10000" for a word fails as 0 to
    // 65535.
    if (error == std::errc::result_out_of_range || number > PlaceMaximum(type_)) {
      why = "out of range: this value takes 0 to " + std::to_string(PlaceMaximum(type_));
      return std::nullopt;
    }
    FieldValue value;
    value.number = static_cast<std::int64_t>(number);
    return value;
  }

 private:
  PlaceType type_;
};

}  // namespace

std::shared_ptr<const FieldCodec> MakePlaceNumberCodec(PlaceType type) {
  return std::make_shared<PlaceNumberFieldCodec>(type);
}

}  // namespace zelvane

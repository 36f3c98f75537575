/*
 * Implements the three shared codecs behind the factories: fixed-width text boxes, lists mapped
 * through a ListBinding, and one-byte check boxes. Each factory returns an immutable codec.
 * EditorModel calls it to decode on load, to encode changed values on save and to parse
 * command-line text. The base FieldCodec::Items also gets its empty default here.
 */
#include "fields/FieldCodecs.h"

#include "fields/TextCodecs.h"

#include <algorithm>

namespace zelvane {

const std::vector<std::string>& FieldCodec::Items() const {
  // One static empty vector, so the returned reference stays valid for every caller.
  static const std::vector<std::string> none;
  return none;
}

namespace {

class TextFieldCodec final : public FieldCodec {
 public:
  TextFieldCodec(TextMap map, std::size_t width) : map_(map), width_(width) {}
  ControlKind Kind() const override { return ControlKind::TextBox; }
  FieldValue Decode(const Bytes& bytes) const override {
    // Level1 decodes with DecodeText1; the other map decodes with DecodeText2.
    return {.text = map_ == TextMap::Level1 ? DecodeText1(bytes) : DecodeText2(bytes)};
  }
  // The loaded bytes are not used: the text is first padded through Saved, so a short text still
  // fills its field.
  Bytes Encode(const FieldValue& value, const Bytes&) const override {
    const std::string padded = Saved(value).text;
    return map_ == TextMap::Level1 ? EncodeText1(padded) : EncodeText2(padded);
  }
  // ShownAfterSave falls back to this, so after a save the control shows the padded text.
  FieldValue Saved(const FieldValue& value) const override {
    return {.text = PadText(value.text, width_)};
  }
  std::string Show(const FieldValue& value) const override { return value.text; }
  std::optional<FieldValue> Parse(std::string_view text, std::string& why) const override {
    // Length is counted in Latin-1 bytes, one per character; a text of exactly `width_` characters
    // is accepted.
    if (text.size() > width_) {
      why = "longer than its field of " + std::to_string(width_) + " characters";
      return std::nullopt;
    }
    return FieldValue{.text = std::string(text)};
  }
  std::size_t MaxLength() const override { return width_; }

 private:
  TextMap map_;
  std::size_t width_;
};

class ListFieldCodec final : public FieldCodec {
 public:
  explicit ListFieldCodec(ListBinding binding) : binding_(std::move(binding)) {}
  ControlKind Kind() const override { return ControlKind::List; }
  FieldValue Decode(const Bytes& bytes) const override {
    const int position = binding_.toPosition(bytes);
    // A position outside the items, such as 7 in a list of five, shows as nothing selected (-1).
    const bool known = position >= 0 && position < static_cast<int>(binding_.items.size());
    return {.number = known ? position : -1};
  }
  Bytes Encode(const FieldValue& value, const Bytes& loaded) const override {
    // Nothing selected, or any other out-of-range position, writes the loaded bytes back
    // unchanged.
    if (value.number < 0 || value.number >= static_cast<std::int64_t>(binding_.items.size())) {
      return loaded;
    }
    return binding_.toBytes(static_cast<int>(value.number));
  }
  std::string Show(const FieldValue& value) const override {
    if (value.number < 0 || value.number >= static_cast<std::int64_t>(binding_.items.size())) {
      return {};
    }
    return binding_.items[static_cast<std::size_t>(value.number)];
  }
  std::optional<FieldValue> Parse(std::string_view text, std::string& why) const override {
    // Empty text selects nothing, and a save then keeps the file's bytes.
    if (text.empty()) return FieldValue{.number = -1};
    const auto found = std::find(binding_.items.begin(), binding_.items.end(), text);
    if (found == binding_.items.end()) {
      why = "\"" + std::string(text) + "\" is not an item of its list";
      return std::nullopt;
    }
    // The index of the first matching item; items must match exactly, case included.
    return FieldValue{.number = found - binding_.items.begin()};
  }
  const std::vector<std::string>& Items() const override { return binding_.items; }

 private:
  ListBinding binding_;
};

class CheckFieldCodec final : public FieldCodec {
 public:
  CheckFieldCodec(std::function<bool(std::uint8_t)> isChecked, std::uint8_t on, std::uint8_t off)
      : isChecked_(std::move(isChecked)), on_(on), off_(off) {}
  ControlKind Kind() const override { return ControlKind::CheckBox; }
  FieldValue Decode(const Bytes& bytes) const override {
    // Only the first byte is tested, and empty bytes read as unchecked.
    return {.number = !bytes.empty() && isChecked_(bytes[0]) ? 1 : 0};
  }
  Bytes Encode(const FieldValue& value, const Bytes&) const override {
    // Always one byte: any non-zero number writes the checked byte, whatever the field held
    // before.
    return {value.number != 0 ? on_ : off_};
  }
  std::string Show(const FieldValue& value) const override { return value.number ? "1" : "0"; }
  std::optional<FieldValue> Parse(std::string_view text, std::string& why) const override {
    // Only the exact texts "1" and "0" are accepted.
    if (text == "1" || text == "0") return FieldValue{.number = text == "1" ? 1 : 0};
    why = "a check box takes 1 or 0";
    return std::nullopt;
  }

 private:
  std::function<bool(std::uint8_t)> isChecked_;
  std::uint8_t on_;
  std::uint8_t off_;
};

}  // namespace

// Each call builds a new codec, and `width` also caps the text Parse accepts.
std::shared_ptr<const FieldCodec> MakeTextCodec(TextMap map, std::size_t width) {
  return std::make_shared<TextFieldCodec>(map, width);
}

std::shared_ptr<const FieldCodec> MakeListCodec(ListBinding binding) {
  return std::make_shared<ListFieldCodec>(std::move(binding));
}

std::shared_ptr<const FieldCodec> MakeCheckCodec(std::function<bool(std::uint8_t)> isChecked,
                                                 std::uint8_t checkedByte,
                                                 std::uint8_t uncheckedByte) {
  return std::make_shared<CheckFieldCodec>(std::move(isChecked), checkedByte, uncheckedByte);
}

}  // namespace zelvane

/*
 * Implements the two-byte text codec. Encoding lays the new text over the front of the loaded
 * bytes. After a save the control shows a decode of everything written.
 */
#include "fields/PairTextCodec.h"

#include "fields/TextCodecs.h"

#include <algorithm>

namespace zelvane {
namespace {

class PairTextFieldCodec final : public FieldCodec {
 public:
  explicit PairTextFieldCodec(std::size_t characters) : characters_(characters) {}
  ControlKind Kind() const override { return ControlKind::TextBox; }
  FieldValue Decode(const Bytes& bytes) const override { return {.text = DecodePairText(bytes)}; }
  Bytes Encode(const FieldValue& value, const Bytes& loaded) const override {
    // Text beyond `characters_` is cut: with 4 characters, "ABCDEF" encodes as "ABCD".
    const Bytes front = EncodePairText(value.text.substr(0, characters_));
    // Starting from the loaded bytes keeps whatever a shorter text does not cover. The resize only
    // grows them when the encoded text is longer.
    Bytes bytes = loaded;
    bytes.resize(std::max(bytes.size(), front.size()));
    std::copy(front.begin(), front.end(), bytes.begin());
    return bytes;
  }
  FieldValue ShownAfterSave(const FieldValue&, const Bytes& written) const override {
    // Decodes the whole written run, so a short text shows followed by the old tail, as a reload
    // would show it.
    return Decode(written);
  }
  std::string Show(const FieldValue& value) const override { return value.text; }
  std::optional<FieldValue> Parse(std::string_view text, std::string& why) const override {
    if (text.size() > characters_) {
      why = "longer than its field of " + std::to_string(characters_) + " characters";
      return std::nullopt;
    }
    return FieldValue{.text = std::string(text)};
  }
  std::size_t MaxLength() const override { return characters_; }

 private:
  std::size_t characters_;
};

}  // namespace

std::shared_ptr<const FieldCodec> MakePairTextCodec(std::size_t characters) {
  return std::make_shared<PairTextFieldCodec>(characters);
}

}  // namespace zelvane

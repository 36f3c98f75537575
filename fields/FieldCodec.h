#pragma once
// How one editor field turns file bytes into what its control shows, and back. The same codec
// serves the window, `zelvane-cli fields` and `zelvane-cli set`, so they cannot disagree.

#include "common/Status.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane {

enum class ControlKind { TextBox, List, CheckBox, Number, Grid };

/// What a control holds: a text box its text (Latin-1), a list its position (-1: nothing
/// selected), a check box 0 or 1, a number its value, a grid its cell codes.
// Each member has an initializer, so that a value naming only what it holds, {.number = 1}, draws
// no warning about the others.
struct FieldValue {
  std::string text{};
  std::int64_t number = 0;
  Bytes cells{};
  bool operator==(const FieldValue&) const = default;
};

class FieldCodec {
 public:
  virtual ~FieldCodec() = default;
  [[nodiscard]] virtual ControlKind Kind() const = 0;
  /// What the control shows after a load of `bytes`.
  [[nodiscard]] virtual FieldValue Decode(const Bytes& bytes) const = 0;
  /// The bytes for a value that differs from the one loaded from `loaded`. A value the codec
  /// cannot express (a list with nothing selected) gives `loaded` back.
  [[nodiscard]] virtual Bytes Encode(const FieldValue& value, const Bytes& loaded) const = 0;
  /// What the control shows once saved: a text padded to its field.
  [[nodiscard]] virtual FieldValue Saved(const FieldValue& value) const { return value; }
  /// What the control shows once `written` is in the file; a field a save only partly covers
  /// shows what a reload would.
  [[nodiscard]] virtual FieldValue ShownAfterSave(const FieldValue& value, const Bytes&) const {
    return Saved(value);
  }
  /// The value as one line of `zelvane-cli fields` (Latin-1).
  [[nodiscard]] virtual std::string Show(const FieldValue& value) const = 0;
  /// The value a user typed (Latin-1), or nothing with the reason in `why`.
  [[nodiscard]] virtual std::optional<FieldValue> Parse(std::string_view text,
                                                        std::string& why) const = 0;
  /// A list's items in order; empty for other controls.
  [[nodiscard]] virtual const std::vector<std::string>& Items() const;
  /// A text box's maximum length; 0 for other controls.
  [[nodiscard]] virtual std::size_t MaxLength() const { return 0; }
};

}  // namespace zelvane

// The key tables and the check of a stored file against them.
#include "toolbar/ToolbarKeys.h"

#include <tolvar/Error.h>
#include "toolbar/asxToolbar.h"

namespace tolvar {
namespace {

using T = asxToolbar;
using B = clsBSButton;
using D = ControlKeySpec::Default;

// Wraps the colour as a QVariant holding an OleColor; getters hand it on for writing and for
// comparing with the key's default.
QVariant Color(OleColor c) {
  return QVariant::fromValue(c);
}
// Keeps the value as int16_t inside the variant, rather than the int a plain integer would become.
QVariant I16(int16_t v) {
  return QVariant::fromValue(v);
}
// Pic({}) wraps a null picture, which is the default of every picture key.
QVariant Pic(const PicturePtr& p) {
  return QVariant::fromValue(p);
}
// Reads the variant through toLongLong and then narrows the result to OleColor.
OleColor ToColor(const QVariant& v) {
  return static_cast<OleColor>(v.toLongLong());
}
// Reads the variant as int and keeps 16 bits, so a value outside the int16 range wraps: 70000
// becomes 4464.
int16_t ToI16(const QVariant& v) {
  return static_cast<int16_t>(v.toInt());
}
// An empty variant, or one of another type, yields a default-constructed PicturePtr.
PicturePtr ToPic(const QVariant& v) {
  return v.value<PicturePtr>();
}
// A variant that can't become a QFont leaves the caller's font in place. The setters below pass
// the member itself as the fallback, so an unusable value changes nothing.
QFont ToFont(const QVariant& v, const QFont& fallback) {
  return v.canConvert<QFont>() ? v.value<QFont>() : fallback;
}

}  // namespace

QString StoredTypeName(StoredType type) {
  // The names are indexed by the enum's value, so their order must match the declaration of
  // StoredType, Bool at 0 through Picture at 7. A new type needs its name at the same position.
  static const char* const names[] = {"bool",  "int16",  "int32", "single",
                                      "color", "string", "font",  "picture"};
  return QLatin1String(names[static_cast<int>(type)]);
}

// Compares the exact metatype and converts nothing. An int read where Int16 is expected fails the
// check, and so does a double where Single is expected.
bool HasStoredType(const QVariant& value, StoredType type) {
  const QMetaType m = value.metaType();
  switch (type) {
    case StoredType::Bool:
      return m == QMetaType::fromType<bool>();
    case StoredType::Int16:
      return m == QMetaType::fromType<short>();
    case StoredType::Int32:
      return m == QMetaType::fromType<int>();
    case StoredType::Single:
      return m == QMetaType::fromType<float>();
    case StoredType::Color:
      // Colour keys are checked as uint values.
      return m == QMetaType::fromType<uint>();
    case StoredType::String:
      return m == QMetaType::fromType<QString>();
    case StoredType::Font:
      return m == QMetaType::fromType<QFont>();
    case StoredType::Picture:
      return m == QMetaType::fromType<PicturePtr>();
  }
  // Reached only for a value outside the enum's eight members, and such a value matches no type.
  return false;
}

// The table is built once, on the first call, and lives for the rest of the process. Each entry
// gives the key's name, its stored type, its kind of default, the default value, a getter and a
// setter.
const std::vector<ControlKeySpec>& ControlKeys() {
  using S = StoredType;
  // Getters turn enums into int. Most setters cast the int straight back and assign the field
  // directly, so reading restores the stored value without the range checks, Refresh or Changed
  // calls of the matching Set methods. Enabled goes through SetEnabled. Font also updates the
  // widget.
  static const std::vector<ControlKeySpec> keys = {
      {"DisabledText3D", S::Bool, D::Value, true,
       [](const T& t) -> QVariant { return t.disabledText3D_; },
       [](T& t, const QVariant& v) { t.disabledText3D_ = v.toBool(); }},
      {"FixedSize", S::Single, D::Value, 0.0f, [](const T& t) -> QVariant { return t.fixedSize_; },
       [](T& t, const QVariant& v) { t.fixedSize_ = v.toFloat(); }},
      {"Style", S::Int32, D::Value, int{tbtsVariable},
       [](const T& t) -> QVariant { return int{t.style_}; },
       [](T& t, const QVariant& v) { t.style_ = static_cast<IFCTBStyle>(v.toInt()); }},
      {"ToolTipFont",
       S::Font,
       D::AmbientFont,
       {},
       [](const T& t) -> QVariant { return t.toolTipFont_; },
       [](T& t, const QVariant& v) { t.toolTipFont_ = ToFont(v, t.toolTipFont_); }},
      {"TextColor", S::Color, D::Value, Color(defaults::kTextColor),
       [](const T& t) { return Color(t.textColor_); },
       [](T& t, const QVariant& v) { t.textColor_ = ToColor(v); }},
      {"TextDisabledColor", S::Color, D::Value, Color(defaults::kTextDisabledColor),
       [](const T& t) { return Color(t.textDisabledColor_); },
       [](T& t, const QVariant& v) { t.textDisabledColor_ = ToColor(v); }},
      {"ButtonGap", S::Int16, D::Value, I16(0), [](const T& t) { return I16(t.buttonGap_); },
       [](T& t, const QVariant& v) { t.buttonGap_ = ToI16(v); }},
      {"BorderStyle", S::Int32, D::Value, int{defaults::kBorderStyle},
       [](const T& t) -> QVariant { return int{t.borderStyle_}; },
       [](T& t, const QVariant& v) { t.borderStyle_ = static_cast<IFCTBBorderStyles>(v.toInt()); }},
      {"BorderLeft", S::Bool, D::Value, true, [](const T& t) -> QVariant { return t.border_[0]; },
       [](T& t, const QVariant& v) { t.border_[0] = v.toBool(); }},
      {"BorderTop", S::Bool, D::Value, true, [](const T& t) -> QVariant { return t.border_[1]; },
       [](T& t, const QVariant& v) { t.border_[1] = v.toBool(); }},
      {"BorderRight", S::Bool, D::Value, true, [](const T& t) -> QVariant { return t.border_[2]; },
       [](T& t, const QVariant& v) { t.border_[2] = v.toBool(); }},
      {"BorderBottom", S::Bool, D::Value, true, [](const T& t) -> QVariant { return t.border_[3]; },
       [](T& t, const QVariant& v) { t.border_[3] = v.toBool(); }},
      {"DoubleTopBorder", S::Bool, D::Value, false,
       [](const T& t) -> QVariant { return t.doubleTop_; },
       [](T& t, const QVariant& v) { t.doubleTop_ = v.toBool(); }},
      {"DoubleBottomBorder", S::Bool, D::Value, false,
       [](const T& t) -> QVariant { return t.doubleBottom_; },
       [](T& t, const QVariant& v) { t.doubleBottom_ = v.toBool(); }},
      {"BackColor", S::Color, D::Value, Color(defaults::kBackColor),
       [](const T& t) { return Color(t.backColor_); },
       [](T& t, const QVariant& v) { t.backColor_ = ToColor(v); }},
      {"HighlightColor", S::Color, D::Value, Color(defaults::kHighlightColor),
       [](const T& t) { return Color(t.highlightColor_); },
       [](T& t, const QVariant& v) { t.highlightColor_ = ToColor(v); }},
      {"ShadowColor", S::Color, D::Value, Color(defaults::kShadowColor),
       [](const T& t) { return Color(t.shadowColor_); },
       [](T& t, const QVariant& v) { t.shadowColor_ = ToColor(v); }},
      {"HighlightDarkColor", S::Color, D::Value, Color(defaults::kHighlightDarkColor),
       [](const T& t) { return Color(t.highlightDarkColor_); },
       [](T& t, const QVariant& v) { t.highlightDarkColor_ = ToColor(v); }},
      {"ShadowDarkColor", S::Color, D::Value, Color(defaults::kShadowDarkColor),
       [](const T& t) { return Color(t.shadowDarkColor_); },
       [](T& t, const QVariant& v) { t.shadowDarkColor_ = ToColor(v); }},
      {"Font",
       S::Font,
       D::AmbientFont,
       {},
       [](const T& t) -> QVariant { return t.font_; },
       [](T& t, const QVariant& v) {
         t.font_ = ToFont(v, t.font_);
         // Passing font_ on to QWidget::setFont keeps the widget's own font in step with the
         // stored one. The ToolTipFont entry only assigns its field.
         t.setFont(t.font_);
       }},
      {"Appearance", S::Int32, D::Value, int{ifcaStandard},
       [](const T& t) -> QVariant { return int{t.appearance_}; },
       [](T& t, const QVariant& v) { t.appearance_ = static_cast<IFCAppearances>(v.toInt()); }},
      {"Enabled", S::Bool, D::Value, true, [](const T& t) -> QVariant { return t.enabled_; },
       [](T& t, const QVariant& v) { t.SetEnabled(v.toBool()); }},
      {"ButtonCount",
       S::Int16,
       D::None,
       {},
       [](const T& t) { return I16(t.ButtonCount()); },
       nullptr},
      {"PlaySounds", S::Bool, D::Value, true, [](const T& t) -> QVariant { return t.playSounds_; },
       [](T& t, const QVariant& v) { t.playSounds_ = v.toBool(); }},
      {"ShowToolTips", S::Bool, D::Value, true,
       [](const T& t) -> QVariant { return t.showToolTips_; },
       [](T& t, const QVariant& v) { t.showToolTips_ = v.toBool(); }},
      {"MousePointer", S::Int32, D::Value, 0,
       [](const T& t) -> QVariant { return t.mousePointer_; },
       [](T& t, const QVariant& v) { t.mousePointer_ = v.toInt(); }},
      {"MouseIcon", S::Picture, D::Value, Pic({}), [](const T& t) { return Pic(t.mouseIcon_); },
       [](T& t, const QVariant& v) { t.mouseIcon_ = ToPic(v); }},
      {"CaptionOptions", S::Int32, D::Value, int{defaults::kCaptionOptions},
       [](const T& t) -> QVariant { return int{t.captionOptions_}; },
       [](T& t, const QVariant& v) {
         // Any stored number is accepted here; HasStoredType has only checked that the value is an
         // Int32.
         t.captionOptions_ = static_cast<IFCCaptionOptions>(v.toInt());
       }},
      {"SolidChecked", S::Bool, D::Value, false,
       [](const T& t) -> QVariant { return t.solidChecked_; },
       [](T& t, const QVariant& v) { t.solidChecked_ = v.toBool(); }},
      {"ShowSeparators", S::Bool, D::Value, false,
       [](const T& t) -> QVariant { return t.showSeparators_; },
       [](T& t, const QVariant& v) { t.showSeparators_ = v.toBool(); }},
      {"HotTracking", S::Bool, D::Value, false,
       [](const T& t) -> QVariant { return t.hotTracking_; },
       [](T& t, const QVariant& v) { t.hotTracking_ = v.toBool(); }},
      {"BoldOnChecked", S::Bool, D::Value, false,
       [](const T& t) -> QVariant { return t.boldOnChecked_; },
       [](T& t, const QVariant& v) { t.boldOnChecked_ = v.toBool(); }},
      {"AutoSize", S::Bool, D::Value, false, [](const T& t) -> QVariant { return t.autoSize_; },
       [](T& t, const QVariant& v) { t.autoSize_ = v.toBool(); }},
      {"HotTrackingColor", S::Color, D::Value, Color(defaults::kHotTrackingColor),
       [](const T& t) { return Color(t.hotTrackingColor_); },
       [](T& t, const QVariant& v) { t.hotTrackingColor_ = ToColor(v); }},
      {"CaptionAlignment", S::Int32, D::Value, int{defaults::kCaptionAlignment},
       [](const T& t) -> QVariant { return int{t.captionAlignment_}; },
       [](T& t, const QVariant& v) {
         // As with CaptionOptions, nothing checks that the number names an alignment.
         t.captionAlignment_ = static_cast<IFCCaptionAlignments>(v.toInt());
       }},
      {"BackStyle", S::Int32, D::Value, int{defaults::kBackStyle},
       [](const T& t) -> QVariant { return int{t.backStyle_}; },
       [](T& t, const QVariant& v) { t.backStyle_ = static_cast<IFCBackStyles>(v.toInt()); }},
  };
  return keys;
}

// The per-button keys. Each name gets the button's number appended, so ButtonCaption3 belongs to
// the third button, and each getter and setter acts on one clsBSButton.
const std::vector<ButtonKeySpec>& ButtonKeys() {
  using S = StoredType;
  // Every button key has a plain value for its default, with no ambient or None kind. The three
  // picture keys use the button's picture slots 0, 1 and 2 for ButtonPicture, ButtonPictureOver
  // and ButtonPictureDown. ButtonWidth is read from and written into PlaceholderSize.
  static const std::vector<ButtonKeySpec> keys = {
      {"ButtonEnabled", S::Bool, true, [](const B& b) -> QVariant { return b.Enabled; },
       [](B& b, const QVariant& v) { b.Enabled = v.toBool(); }},
      {"ButtonChecked", S::Bool, false, [](const B& b) -> QVariant { return b.Checked; },
       [](B& b, const QVariant& v) { b.Checked = v.toBool(); }},
      {"ButtonCaption", S::String, QString(), [](const B& b) -> QVariant { return b.Caption; },
       [](B& b, const QVariant& v) { b.Caption = v.toString(); }},
      {"ButtonDescription", S::String, QString(),
       [](const B& b) -> QVariant { return b.Description; },
       [](B& b, const QVariant& v) { b.Description = v.toString(); }},
      {"ButtonKey", S::String, QString(), [](const B& b) -> QVariant { return b.Key; },
       [](B& b, const QVariant& v) { b.Key = v.toString(); }},
      {"ButtonUseMaskColor", S::Bool, true, [](const B& b) -> QVariant { return b.UseMaskColor; },
       [](B& b, const QVariant& v) { b.UseMaskColor = v.toBool(); }},
      {"ButtonMaskColor", S::Color, Color(defaults::kMaskColor),
       [](const B& b) { return Color(b.MaskColor); },
       [](B& b, const QVariant& v) { b.MaskColor = ToColor(v); }},
      {"ButtonPicture", S::Picture, Pic({}), [](const B& b) { return Pic(b.APicture(0)); },
       [](B& b, const QVariant& v) { b.SetAPicture(0, ToPic(v)); }},
      {"ButtonPictureOver", S::Picture, Pic({}), [](const B& b) { return Pic(b.APicture(1)); },
       [](B& b, const QVariant& v) { b.SetAPicture(1, ToPic(v)); }},
      {"ButtonPictureDown", S::Picture, Pic({}), [](const B& b) { return Pic(b.APicture(2)); },
       [](B& b, const QVariant& v) { b.SetAPicture(2, ToPic(v)); }},
      {"ButtonWidth", S::Single, 0.0f, [](const B& b) -> QVariant { return b.PlaceholderSize; },
       [](B& b, const QVariant& v) { b.PlaceholderSize = v.toFloat(); }},
      {"ButtonStyle", S::Int32, int{defaults::kButtonStyle},
       [](const B& b) -> QVariant { return int{b.Style}; },
       [](B& b, const QVariant& v) { b.Style = static_cast<IFCTBButtonStyles>(v.toInt()); }},
      {"ButtonToolTipText", S::String, QString(),
       [](const B& b) -> QVariant { return b.ToolTipText; },
       [](B& b, const QVariant& v) { b.ToolTipText = v.toString(); }},
      {"ButtonVisible", S::Bool, true, [](const B& b) -> QVariant { return b.Visible; },
       [](B& b, const QVariant& v) { b.Visible = v.toBool(); }},
      {"ButtonAlwaysShowCaption", S::Bool, false,
       [](const B& b) -> QVariant { return b.AlwaysShowCaption; },
       [](B& b, const QVariant& v) { b.AlwaysShowCaption = v.toBool(); }},
      {"ButtonGroupID", S::Int16, I16(0), [](const B& b) { return I16(b.GroupID); },
       [](B& b, const QVariant& v) { b.GroupID = ToI16(v); }},
  };
  // As a function-local static, the vector and its elements never move, so pointers into it, such
  // as the best match Lookup keeps, stay valid.
  return keys;
}

}  // namespace tolvar

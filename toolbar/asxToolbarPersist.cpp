// InitProperties, ReadProperties and WriteProperties: the stored keys and their defaults.
#include "asxToolbar.h"

#include "StoredProperties.h"
#include "ToolbarDefaults.h"

namespace tolvar {
namespace {

QString K(const char* name) {
  return QString::fromLatin1(name);
}
QString K(const char* name, int n) {
  return QString::fromLatin1(name) + QString::number(n);
}

QVariant Pic(const PicturePtr& p) {
  return QVariant::fromValue(p);
}
// The 16-bit keys keep their width in the bag, so a stored form says int16.
QVariant I16(int16_t v) {
  return QVariant::fromValue(v);
}

bool ReadBool(const PropertyBag& bag, const QString& key, bool def) {
  return bag.Read(key, def).toBool();
}
int ReadInt(const PropertyBag& bag, const QString& key, int def) {
  return bag.Read(key, def).toInt();
}
float ReadFloat(const PropertyBag& bag, const QString& key, float def) {
  return bag.Read(key, def).toFloat();
}
OleColor ReadColor(const PropertyBag& bag, const QString& key, OleColor def) {
  const QVariant v = bag.Read(key, QVariant::fromValue(def));
  return static_cast<OleColor>(v.toLongLong());
}
QString ReadText(const PropertyBag& bag, const QString& key) {
  return bag.Read(key, QString()).toString();
}
PicturePtr ReadPicture(const PropertyBag& bag, const QString& key) {
  return bag.Read(key).value<PicturePtr>();
}
QFont ReadFont(const PropertyBag& bag, const QString& key, const QFont& def) {
  const QVariant v = bag.Read(key, def);
  return v.canConvert<QFont>() ? v.value<QFont>() : def;
}

}  // namespace

void asxToolbar::InitProperties() {
  redraw_ = false;
  std::fill(std::begin(border_), std::end(border_), true);
  backStyle_ = defaults::kBackStyle;
  captionOptions_ = defaults::kCaptionOptions;
  disabledText3D_ = playSounds_ = showToolTips_ = true;
  borderStyle_ = defaults::kBorderStyle;
  backColor_ = defaults::kBackColor;
  highlightColor_ = defaults::kHighlightColor;
  shadowColor_ = defaults::kShadowColor;
  highlightDarkColor_ = defaults::kHighlightDarkColor;
  shadowDarkColor_ = defaults::kShadowDarkColor;
  textColor_ = defaults::kTextColor;
  textDisabledColor_ = defaults::kTextDisabledColor;
  hotTrackingColor_ = defaults::kHotTrackingColor;
  captionAlignment_ = defaults::kCaptionAlignment;
  font_ = toolTipFont_ = Site().AmbientFont();
  setFont(font_);
  fixedSize_ = 0;
  style_ = tbtsVariable;
  buttonGap_ = 0;
  doubleTop_ = doubleBottom_ = false;
  appearance_ = ifcaStandard;
  mousePointer_ = 0;
  mouseIcon_.reset();
  solidChecked_ = showSeparators_ = hotTracking_ = boldOnChecked_ = autoSize_ = false;
  buttons_.clear();
  ApplyCursor();
  ApplyBackStyle();
  redraw_ = true;
  Refresh();
}

void asxToolbar::ReadProperties(const PropertyBag& bag) {
  redraw_ = false;
  ReadControlKeys(bag);
  const int count = std::clamp(ReadInt(bag, K("ButtonCount"), 0), 0, 32767);
  buttons_.clear();
  for (int n = 1; n <= count; ++n) {
    auto b = std::make_unique<clsBSButton>();
    ReadButtonKeys(bag, n, *b);
    buttons_.push_back(std::move(b));
  }
  if (Docked()) autoSize_ = false;
  redraw_ = true;
  ApplyBackStyle();
  Refresh();
}

void asxToolbar::ReadControlKeys(const PropertyBag& bag) {
  const QFont ambient = Site().AmbientFont();
  disabledText3D_ = ReadBool(bag, K("DisabledText3D"), true);
  fixedSize_ = ReadFloat(bag, K("FixedSize"), 0);
  style_ = static_cast<IFCTBStyle>(ReadInt(bag, K("Style"), 0));
  toolTipFont_ = ReadFont(bag, K("ToolTipFont"), ambient);
  textColor_ = ReadColor(bag, K("TextColor"), defaults::kTextColor);
  textDisabledColor_ = ReadColor(bag, K("TextDisabledColor"), defaults::kTextDisabledColor);
  buttonGap_ = static_cast<int16_t>(ReadInt(bag, K("ButtonGap"), 0));
  borderStyle_ =
      static_cast<IFCTBBorderStyles>(ReadInt(bag, K("BorderStyle"), defaults::kBorderStyle));
  border_[0] = ReadBool(bag, K("BorderLeft"), true);
  border_[1] = ReadBool(bag, K("BorderTop"), true);
  border_[2] = ReadBool(bag, K("BorderRight"), true);
  border_[3] = ReadBool(bag, K("BorderBottom"), true);
  doubleTop_ = ReadBool(bag, K("DoubleTopBorder"), false);
  doubleBottom_ = ReadBool(bag, K("DoubleBottomBorder"), false);
  backColor_ = ReadColor(bag, K("BackColor"), defaults::kBackColor);
  highlightColor_ = ReadColor(bag, K("HighlightColor"), defaults::kHighlightColor);
  shadowColor_ = ReadColor(bag, K("ShadowColor"), defaults::kShadowColor);
  highlightDarkColor_ = ReadColor(bag, K("HighlightDarkColor"), defaults::kHighlightDarkColor);
  shadowDarkColor_ = ReadColor(bag, K("ShadowDarkColor"), defaults::kShadowDarkColor);
  font_ = ReadFont(bag, K("Font"), ambient);
  setFont(font_);
  appearance_ = static_cast<IFCAppearances>(ReadInt(bag, K("Appearance"), 0));
  SetEnabled(ReadBool(bag, K("Enabled"), true));
  playSounds_ = ReadBool(bag, K("PlaySounds"), true);
  showToolTips_ = ReadBool(bag, K("ShowToolTips"), true);
  mousePointer_ = ReadInt(bag, K("MousePointer"), 0);
  mouseIcon_ = ReadPicture(bag, K("MouseIcon"));
  ApplyCursor();
  captionOptions_ =
      static_cast<IFCCaptionOptions>(ReadInt(bag, K("CaptionOptions"), defaults::kCaptionOptions));
  solidChecked_ = ReadBool(bag, K("SolidChecked"), false);
  showSeparators_ = ReadBool(bag, K("ShowSeparators"), false);
  hotTracking_ = ReadBool(bag, K("HotTracking"), false);
  boldOnChecked_ = ReadBool(bag, K("BoldOnChecked"), false);
  autoSize_ = ReadBool(bag, K("AutoSize"), false);
  hotTrackingColor_ = ReadColor(bag, K("HotTrackingColor"), defaults::kHotTrackingColor);
  captionAlignment_ = static_cast<IFCCaptionAlignments>(
      ReadInt(bag, K("CaptionAlignment"), defaults::kCaptionAlignment));
  backStyle_ = static_cast<IFCBackStyles>(ReadInt(bag, K("BackStyle"), defaults::kBackStyle));
}

void asxToolbar::ReadButtonKeys(const PropertyBag& bag, int n, clsBSButton& b) {
  b.Enabled = ReadBool(bag, K("ButtonEnabled", n), true);
  b.Checked = ReadBool(bag, K("ButtonChecked", n), false);
  b.Caption = ReadText(bag, K("ButtonCaption", n));
  b.Description = ReadText(bag, K("ButtonDescription", n));
  b.Key = ReadText(bag, K("ButtonKey", n));
  b.UseMaskColor = ReadBool(bag, K("ButtonUseMaskColor", n), true);
  b.MaskColor = ReadColor(bag, K("ButtonMaskColor", n), defaults::kMaskColor);
  b.SetAPicture(0, ReadPicture(bag, K("ButtonPicture", n)));
  b.SetAPicture(1, ReadPicture(bag, K("ButtonPictureOver", n)));
  b.SetAPicture(2, ReadPicture(bag, K("ButtonPictureDown", n)));
  b.PlaceholderSize = ReadFloat(bag, K("ButtonWidth", n), 0);
  b.Style =
      static_cast<IFCTBButtonStyles>(ReadInt(bag, K("ButtonStyle", n), defaults::kButtonStyle));
  b.ToolTipText = ReadText(bag, K("ButtonToolTipText", n));
  b.Visible = ReadBool(bag, K("ButtonVisible", n), true);
  b.AlwaysShowCaption = ReadBool(bag, K("ButtonAlwaysShowCaption", n), false);
  b.GroupID = static_cast<int16_t>(ReadInt(bag, K("ButtonGroupID", n), 0));
}

void asxToolbar::WriteProperties(PropertyBag& bag) {
  WriteControlKeys(bag);
  for (int n = 1; n <= ButtonCount(); ++n) WriteButtonKeys(bag, n, *buttons_[n - 1]);
}

void asxToolbar::WriteControlKeys(PropertyBag& bag) const {
  const QFont ambient = Site().AmbientFont();
  const auto color = [&](const char* key, OleColor v, OleColor def) {
    bag.Write(K(key), QVariant::fromValue(v), QVariant::fromValue(def));
  };
  bag.Write(K("DisabledText3D"), disabledText3D_, true);
  bag.Write(K("FixedSize"), fixedSize_, 0.0f);
  bag.Write(K("Style"), static_cast<int>(style_), 0);
  bag.Write(K("ToolTipFont"), toolTipFont_, ambient);
  color("TextColor", textColor_, defaults::kTextColor);
  color("TextDisabledColor", textDisabledColor_, defaults::kTextDisabledColor);
  bag.Write(K("ButtonGap"), I16(buttonGap_), I16(0));
  bag.Write(K("BorderStyle"), static_cast<int>(borderStyle_), defaults::kBorderStyle);
  bag.Write(K("BorderLeft"), border_[0], true);
  bag.Write(K("BorderTop"), border_[1], true);
  bag.Write(K("BorderRight"), border_[2], true);
  bag.Write(K("BorderBottom"), border_[3], true);
  bag.Write(K("DoubleTopBorder"), doubleTop_, false);
  bag.Write(K("DoubleBottomBorder"), doubleBottom_, false);
  color("BackColor", backColor_, defaults::kBackColor);
  color("HighlightColor", highlightColor_, defaults::kHighlightColor);
  color("ShadowColor", shadowColor_, defaults::kShadowColor);
  color("HighlightDarkColor", highlightDarkColor_, defaults::kHighlightDarkColor);
  color("ShadowDarkColor", shadowDarkColor_, defaults::kShadowDarkColor);
  bag.Write(K("Font"), font_, ambient);
  bag.Write(K("Appearance"), static_cast<int>(appearance_), 0);
  bag.Write(K("Enabled"), enabled_, true);
  bag.Write(K("ButtonCount"), I16(ButtonCount()));
  bag.Write(K("PlaySounds"), playSounds_, true);
  bag.Write(K("ShowToolTips"), showToolTips_, true);
  bag.Write(K("MousePointer"), mousePointer_, 0);
  bag.Write(K("MouseIcon"), Pic(mouseIcon_), Pic({}));
  bag.Write(K("CaptionOptions"), static_cast<int>(captionOptions_), defaults::kCaptionOptions);
  bag.Write(K("SolidChecked"), solidChecked_, false);
  bag.Write(K("ShowSeparators"), showSeparators_, false);
  bag.Write(K("HotTracking"), hotTracking_, false);
  bag.Write(K("BoldOnChecked"), boldOnChecked_, false);
  bag.Write(K("AutoSize"), autoSize_, false);
  color("HotTrackingColor", hotTrackingColor_, defaults::kHotTrackingColor);
  bag.Write(K("CaptionAlignment"), static_cast<int>(captionAlignment_),
            defaults::kCaptionAlignment);
  bag.Write(K("BackStyle"), static_cast<int>(backStyle_), defaults::kBackStyle);
}

void asxToolbar::WriteButtonKeys(PropertyBag& bag, int n, const clsBSButton& b) const {
  bag.Write(K("ButtonEnabled", n), b.Enabled, true);
  bag.Write(K("ButtonChecked", n), b.Checked, false);
  bag.Write(K("ButtonCaption", n), b.Caption, QString());
  bag.Write(K("ButtonDescription", n), b.Description, QString());
  bag.Write(K("ButtonKey", n), b.Key, QString());
  bag.Write(K("ButtonUseMaskColor", n), b.UseMaskColor, true);
  bag.Write(K("ButtonMaskColor", n), QVariant::fromValue(b.MaskColor),
            QVariant::fromValue(OleColor{defaults::kMaskColor}));
  bag.Write(K("ButtonPicture", n), Pic(b.APicture(0)), Pic({}));
  bag.Write(K("ButtonPictureOver", n), Pic(b.APicture(1)), Pic({}));
  bag.Write(K("ButtonPictureDown", n), Pic(b.APicture(2)), Pic({}));
  bag.Write(K("ButtonWidth", n), b.PlaceholderSize, 0.0f);
  bag.Write(K("ButtonStyle", n), static_cast<int>(b.Style), defaults::kButtonStyle);
  bag.Write(K("ButtonToolTipText", n), b.ToolTipText, QString());
  bag.Write(K("ButtonVisible", n), b.Visible, true);
  bag.Write(K("ButtonAlwaysShowCaption", n), b.AlwaysShowCaption, false);
  bag.Write(K("ButtonGroupID", n), I16(b.GroupID), I16(0));
}

void asxToolbar::LoadStoredProperties(const QString& path) {
  ReadProperties(ReadStoredPropertiesFile(path));
}

void asxToolbar::SaveStoredProperties(const QString& path) {
  PropertyBag bag;
  WriteProperties(bag);
  WriteStoredPropertiesFile(path, bag);
}

}  // namespace tolvar

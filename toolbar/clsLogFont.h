#pragma once
// A private copy of a font turned by Rotation degrees, for captions on vertical toolbars.

#include <QFont>
#include <QString>
#include <QTransform>

#include <optional>

namespace tolvar {

/// The description from which the rotated font is built.
struct LogFontFields {
  int height = 0;  // negative: character height in pixels
  int width = 0;
  int escapement = 0;  // tenths of degrees
  int orientation = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charset = 1;
  int outPrecision = 0;
  int clipPrecision = 0;
  int quality = 2;
  int pitchAndFamily = 0;
  QString faceName;
};

class clsLogFont {
 public:
  [[nodiscard]] std::optional<QFont> LogFont() const { return font_; }
  /// Null leaves no font. `charset` is the font's character set (1 = default).
  void SetLogFont(const QFont* font, int charset = 1);
  [[nodiscard]] float Rotation() const { return rotation_; }
  void SetRotation(float degrees);

  /// The built font; empty when no font is set.
  [[nodiscard]] std::optional<QFont> Handle() const { return handle_; }
  [[nodiscard]] const LogFontFields& Fields() const { return fields_; }
  /// Turns painter coordinates so text drawn at the origin runs along Rotation.
  [[nodiscard]] QTransform Transform(qreal x, qreal y) const;

 private:
  void CreateRotatedFont();

  std::optional<QFont> font_;
  int charset_ = 1;
  float rotation_ = 0;
  std::optional<QFont> handle_;
  LogFontFields fields_;
};

}  // namespace tolvar

#pragma once
// What the property pages ask of the user: message boxes, an input box, the open-file and colour
// dialogs and the beep. Tests replace them to answer without windows.

#include <QColor>
#include <QMessageBox>
#include <QString>

#include <array>
#include <optional>

class QWidget;

namespace tolvar {

using CustomColours = std::array<QColor, 16>;

class IPageDialogs {
 public:
  virtual ~IPageDialogs() = default;
  virtual void Message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                       const QString& text) = 0;
  /// The text entered, or nullopt when cancelled.
  virtual std::optional<QString> Input(QWidget* parent, const QString& title,
                                       const QString& prompt) = 0;
  /// `filter` in Qt's form ("Name (*.a *.b);;..."); nullopt when cancelled.
  virtual std::optional<QString> OpenFile(QWidget* parent, const QString& title,
                                          const QString& filter) = 0;
  /// The colour dialog with its 16 custom colours, which the user may change.
  virtual std::optional<QColor> Colour(QWidget* parent, const QColor& initial,
                                       CustomColours& custom) = 0;
  /// A question with Save, Discard and Cancel; the button chosen.
  virtual QMessageBox::StandardButton AskToSave(QWidget* parent, const QString& title,
                                                const QString& text) = 0;
  virtual void Beep() = 0;
};

/// The dialogs in use: the real ones unless a test installed its own.
IPageDialogs& PageDialogs();
/// Null brings the real dialogs back.
void SetPageDialogs(IPageDialogs* dialogs);

/// The custom colours kept in Tolvar's own settings ("CustomColours", keys "0" to "15", each
/// "#RRGGBB"); a missing or unreadable one is white.
CustomColours ReadCustomColours();
void WriteCustomColours(const CustomColours& colours);
/// Where Tolvar keeps its settings (application name "Tolvar").
QString TolvarSettingsPath();

}  // namespace tolvar

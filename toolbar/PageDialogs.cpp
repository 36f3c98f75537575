// The real dialogs of the property pages and the custom colours in Tolvar's settings.
#include "toolbar/PageDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QSettings>
#include <QStandardPaths>

namespace tolvar {
namespace {

// The dialogs used whenever no test has installed its own.
class RealDialogs final : public IPageDialogs {
 public:
  void Message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
               const QString& text) override {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
  }

  std::optional<QString> Input(QWidget* parent, const QString& title,
                               const QString& prompt) override {
    // ok tells Cancel apart from an accepted empty entry, which returns an empty string, not
    // nullopt.
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, {}, &ok);
    if (!ok) return std::nullopt;
    return text;
  }

  std::optional<QString> OpenFile(QWidget* parent, const QString& title,
                                  const QString& filter) override {
    // Cancelling yields an empty name, taken as nullopt.
    const QString file = QFileDialog::getOpenFileName(parent, title, {}, filter);
    if (file.isEmpty()) return std::nullopt;
    return file;
  }

  std::optional<QColor> Colour(QWidget* parent, const QColor& initial,
                               CustomColours& custom) override {
    // Qt keeps custom colours in shared dialog state. They are loaded before the dialog and copied
    // back after it even on cancel, so the user's edits to them survive a cancel.
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, custom[i]);
    const QColor chosen = QColorDialog::getColor(initial, parent);
    for (int i = 0; i < 16; ++i) custom[i] = QColorDialog::customColor(i);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  }

  QMessageBox::StandardButton AskToSave(QWidget* parent, const QString& title,
                                        const QString& text) override {
    // Save is the default button, so Enter saves.
    return QMessageBox::question(parent, title, text,
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                 QMessageBox::Save);
  }

  void Beep() override { QApplication::beep(); }
};

// Only borrowed, never deleted here; an installed object must outlive its installation.
IPageDialogs*& Installed() {
  static IPageDialogs* installed = nullptr;
  return installed;
}

}  // namespace

IPageDialogs& PageDialogs() {
  static RealDialogs real;
  return Installed() ? *Installed() : real;
}

void SetPageDialogs(IPageDialogs* dialogs) {
  Installed() = dialogs;
}

// For example, <config folder>/Tolvar/Tolvar.ini.
QString TolvarSettingsPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QStringLiteral("Tolvar/Tolvar.ini"));
}

CustomColours ReadCustomColours() {
  const QSettings settings(TolvarSettingsPath(), QSettings::IniFormat);
  CustomColours colours;
  for (int i = 0; i < 16; ++i) {
    const QString text =
        settings.value(QStringLiteral("CustomColours/%1").arg(i)).toString().trimmed();
    // Only the "#RRGGBB" form is taken: "#ff8000" is used, while "red", "#f80" or "#ff800080"
    // becomes white.
    const bool usable = text.size() == 7 && text.startsWith(u'#') && QColor::isValidColorName(text);
    colours[i] = usable ? QColor::fromString(text) : QColor(Qt::white);
  }
  return colours;
}

void WriteCustomColours(const CustomColours& colours) {
  QSettings settings(TolvarSettingsPath(), QSettings::IniFormat);
  // Written as uppercase "#RRGGBB", the form ReadCustomColours accepts; HexRgb drops alpha.
  for (int i = 0; i < 16; ++i)
    settings.setValue(QStringLiteral("CustomColours/%1").arg(i),
                      colours[i].name(QColor::HexRgb).toUpper());
}

}  // namespace tolvar

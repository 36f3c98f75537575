#pragma once
// The main window's status bar: panel 1 the status text, then the time, the date and the Num
// Lock, Caps Lock and Scroll Lock lights, kept live by a timer.

#include <QList>
#include <QStatusBar>
#include <QTimer>

class QLabel;

namespace zelvane {

class StatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit StatusBar(QWidget* parent = nullptr);

  static constexpr int kPanelCount = 6;

  /// Panels count from 1.
  [[nodiscard]] QLabel* Panel(int index) const;
  /// The whole text of the panel, also when the panel shows it elided.
  [[nodiscard]] QString PanelText(int index) const;
  void SetPanelText(int index, const QString& text);

  /// Brings the time, the date and the lock lights up to date.
  void Refresh();

 private:
  QLabel* AddPanel(const QString& sample, bool stretch);

  QList<QLabel*> panels_;
  QTimer ticker_;
};

}  // namespace zelvane

#pragma once
// The main window's status bar: panel 1 the status text, then the time, the date and the Num
// Lock, Caps Lock and Scroll Lock lights, kept live by a timer. After the status text it may offer
// one action as a button, such as "Fix now" after a save that left a wrong header checksum.

#include <QList>
#include <QStatusBar>
#include <QTimer>

#include <functional>
#include <string>

class QLabel;
class QPushButton;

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

  /// Shows `caption` as a button after the status text until that text next changes; pressing
  /// it takes the button away and runs `action`.
  void OfferAction(const QString& caption, std::function<void()> action);
  /// The offered action's button, hidden while none is offered; null until the first offer.
  [[nodiscard]] QPushButton* ActionButton() const { return actionButton_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* AddPanel(const QString& sample, bool stretch);
  void WithdrawAction();
  void MakeActionButton();

  QPushButton* actionButton_ = nullptr;
  std::function<void()> action_;

  QList<QLabel*> panels_;
  QTimer ticker_;
};

/// Offers "Fix now" in the current main window's status bar: it writes the computed header
/// checksum of the ROM at `path` in place, refusing a read-only file, and says what it did.
void OfferChecksumFix(const std::string& path);

}  // namespace zelvane

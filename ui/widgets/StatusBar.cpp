#include "ui/widgets/StatusBar.h"

#include "catalog/RomChecksum.h"
#include "common/Hex.h"
#include "ui/IMainWindow.h"
#include "ui/SharedHelpers.h"
#include "ui/platform/KeyLocks.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/StatusBarAccessible.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

#include <algorithm>

namespace zelvane {
namespace {

constexpr int kTickMs = 500;

// The status text: elided in the middle when it is longer than the panel, the whole text then in
// its tooltip (which the accessibility bus gives as the panel's description).
class StatusPanel : public QLabel {
 public:
  explicit StatusPanel(QWidget* parent) : QLabel(parent) {}
  void SetWholeText(const QString& text) {
    whole_ = text;
    Fit();
  }
  [[nodiscard]] const QString& WholeText() const { return whole_; }
  [[nodiscard]] QSize minimumSizeHint() const override {
    return {1, QLabel::minimumSizeHint().height()};
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    Fit();
  }

 private:
  void Fit() {
    const int room = contentsRect().width() - 2 * margin() - 2;
    const QString shown = fontMetrics().elidedText(whole_, Qt::ElideMiddle, std::max(room, 0));
    if (shown != text()) setText(shown);
    setToolTip(shown == whole_ ? QString() : whole_);
  }
  QString whole_;
};

QString SampleTime() {
  return QLocale::system().toString(QTime(22, 48, 58), QLocale::ShortFormat);
}

QString SampleDate() {
  return QLocale::system().toString(QDate(2028, 12, 28), QLocale::ShortFormat);
}

}  // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
  InstallStatusBarAccessible();
  setSizeGripEnabled(true);
  AddPanel(QString(), true);
  AddPanel(SampleTime(), false);
  AddPanel(SampleDate(), false);
  for (const char* light : {"NUM", "CAPS", "SCRL"}) {
    AddPanel(QStringLiteral("CAPS"), false)->setText(QLatin1String(light));
  }
  connect(&ticker_, &QTimer::timeout, this, &StatusBar::Refresh);
  ticker_.start(kTickMs);
  Refresh();
}

void StatusBar::paintEvent(QPaintEvent* event) {
  // A temporary message (none is shown today) is left to the base, frames and all.
  if (!currentMessage().isEmpty()) {
    QStatusBar::paintEvent(event);
    return;
  }
  // The bar without the style's item frames: each panel draws its own sunken frame, which they
  // would double. (A style sheet would do the same at the cost of a style for the whole bar.)
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
}

QLabel* StatusBar::AddPanel(const QString& sample, bool stretch) {
  QLabel* panel = stretch ? new StatusPanel(this) : new QLabel(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setContentsMargins(3, 0, 3, 0);
  if (stretch) {
    panel->setMinimumWidth(1);
    addWidget(panel, 1);
  } else {
    panel->setAlignment(Qt::AlignCenter);
    const int textWidth = panel->fontMetrics().horizontalAdvance(sample + QStringLiteral("  "));
    panel->setMinimumWidth(textWidth + panel->frameWidth() * 2 + 6);
    addPermanentWidget(panel);
  }
  panels_ << panel;
  return panel;
}

QLabel* StatusBar::Panel(int index) const {
  return index >= 1 && index <= panels_.size() ? panels_[index - 1] : nullptr;
}

QString StatusBar::PanelText(int index) const {
  const QLabel* panel = Panel(index);
  if (const auto* status = dynamic_cast<const StatusPanel*>(panel)) return status->WholeText();
  return panel != nullptr ? panel->text() : QString();
}

void StatusBar::SetPanelText(int index, const QString& text) {
  // An offer belongs to the text it followed.
  if (index == 1) WithdrawAction();
  QLabel* panel = Panel(index);
  if (auto* status = dynamic_cast<StatusPanel*>(panel)) {
    status->SetWholeText(text);
  } else if (panel != nullptr) {
    panel->setText(text);
  }
}

// Made on the first offer: a hidden button would stand on the accessibility bus without a name.
void StatusBar::MakeActionButton() {
  actionButton_ = new QPushButton(this);
  actionButton_->setFlat(true);
  addWidget(actionButton_);
  connect(actionButton_, &QPushButton::clicked, this, [this] {
    std::function<void()> action = std::move(action_);
    WithdrawAction();
    if (action) action();
  });
}

void StatusBar::OfferAction(const QString& caption, std::function<void()> action) {
  if (actionButton_ == nullptr) MakeActionButton();
  action_ = std::move(action);
  actionButton_->setText(caption);
  actionButton_->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
  actionButton_->show();
}

void StatusBar::WithdrawAction() {
  action_ = nullptr;
  if (actionButton_ != nullptr) actionButton_->hide();
}

namespace {

void FixChecksum(const std::string& path) {
  RomChecksum was;
  if (const Status fixed = FixRomChecksum(path, was); !fixed.ok()) {
    ReportFailure(FromNative(fixed.error()));
    return;
  }
  SetStatusText(QStringLiteral("Header checksum fixed: wrote %1 over %2 at 0x18E.")
                    .arg(QString::fromStdString(HexDigits(was.computed, 4)),
                         QString::fromStdString(HexDigits(was.stored, 4))));
}

}  // namespace

void OfferChecksumFix(const std::string& path) {
  IMainWindow* main = CurrentMainWindow();
  auto* bar = main != nullptr ? main->Widget()->findChild<StatusBar*>() : nullptr;
  if (bar != nullptr) bar->OfferAction(QStringLiteral("Fix &now"), [path] { FixChecksum(path); });
}

void StatusBar::Refresh() {
  const QDateTime now = QDateTime::currentDateTime();
  SetPanelText(2, QLocale::system().toString(now.time(), QLocale::ShortFormat));
  SetPanelText(3, QLocale::system().toString(now.date(), QLocale::ShortFormat));
  // A light that is off, or that the platform cannot read, shows greyed.
  const LockStates locks = ReadLockStates();
  Panel(4)->setEnabled(locks.known && locks.num);
  Panel(5)->setEnabled(locks.known && locks.caps);
  Panel(6)->setEnabled(locks.known && locks.scroll);
}

}  // namespace zelvane

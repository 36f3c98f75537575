#include "ui/widgets/StatusBar.h"

#include "catalog/RomChecksum.h"
#include "common/Hex.h"
#include "ui/IMainWindow.h"
#include "ui/SharedHelpers.h"
#include "ui/platform/KeyLocks.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStringDecoder>

namespace zelvane {
namespace {

constexpr int kTickMs = 500;

QString SampleTime() {
  return QLocale::system().toString(QTime(22, 48, 58), QLocale::ShortFormat);
}

QString SampleDate() {
  return QLocale::system().toString(QDate(2028, 12, 28), QLocale::ShortFormat);
}

}  // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(true);
  // Each panel draws its own sunken frame, so the style's item frames would double it.
  setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
  AddPanel(QString(), true);
  actionButton_ = new QPushButton(this);
  actionButton_->setFlat(true);
  actionButton_->hide();
  addWidget(actionButton_);
  connect(actionButton_, &QPushButton::clicked, this, [this] {
    std::function<void()> action = std::move(action_);
    WithdrawAction();
    if (action) action();
  });
  AddPanel(SampleTime(), false);
  AddPanel(SampleDate(), false);
  for (const char* light : {"NUM", "CAPS", "SCRL"}) {
    AddPanel(QStringLiteral("CAPS"), false)->setText(QLatin1String(light));
  }
  connect(&ticker_, &QTimer::timeout, this, &StatusBar::Refresh);
  ticker_.start(kTickMs);
  Refresh();
}

QLabel* StatusBar::AddPanel(const QString& sample, bool stretch) {
  auto* panel = new QLabel(this);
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
  return panel != nullptr ? panel->text() : QString();
}

void StatusBar::SetPanelText(int index, const QString& text) {
  // An offer belongs to the text it followed.
  if (index == 1) WithdrawAction();
  if (QLabel* panel = Panel(index)) panel->setText(text);
}

void StatusBar::OfferAction(const QString& caption, std::function<void()> action) {
  action_ = std::move(action);
  actionButton_->setText(caption);
  actionButton_->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
  actionButton_->show();
}

void StatusBar::WithdrawAction() {
  action_ = nullptr;
  actionButton_->hide();
}

namespace {

QString FromPath(const std::string& text) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString decoded = utf8(QByteArray::fromStdString(text));
  return utf8.hasError() ? QString::fromLatin1(text) : decoded;
}

void FixChecksum(const std::string& path) {
  RomChecksum was;
  if (const Status fixed = FixRomChecksum(path, was); !fixed.ok()) {
    ReportFailure(FromPath(fixed.error()));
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

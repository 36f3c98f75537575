/*
 * The About dialog shows an icon that steps through the checkpoint-post animation on a timer,
 * title and version labels, release notes in a fixed viewport with its own scroll bar, thanks, and
 * buttons to close or start a system-information program. Each step resets the timer's interval
 * from that frame's hundredths of a second. System Info tries the viewers for the desktops named
 * in XDG_CURRENT_DESKTOP, then the desktop-free one. Each viewer is looked up and started through
 * find_ and start_, which SetProgramLaunch can replace.
 */
#include "utilities/windows/frmAbout.h"

#include "ui/platform/DialogHost.h"
#include "utilities/windows/AboutPictures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zelvane {
namespace {

// Latin-1: "\xDF" is the sharp s.
const char* const kTitle = "Zelvane";
const char* const kCaptionPrefix = "About ";
const char* const kVersion =
    "\xDF"
    "ETA Build 17";
const char* const kIconTip = "This is a Star Post?";
const char* const kNotes =
    "\xDF"
    "ETA Build 17 now allows you to modify the 1/100 seconds part of Sonic 1/2/3 savestates. A "
    "Cheat Code Editor and WAV Importer for Sonic 2 has been added. KGen Savestate support has "
    "been added. Also, HUGE code optimizations have been made.";
const char* const kThanks =
    "Written by the Zelvane developers. Thanks to everyone who took these games apart and wrote "
    "down what they found.";
const char* const kSysInfo = "&System Info...";
const char* const kOK = "OK";
const char* const kNoSysInfo = "System Information Is Unavailable At This Time";
constexpr int kPictureSize = 32;
constexpr QSize kCommentsSize(300, 72);

// A viewer program for one desktop; with a null argument it is started without arguments.
struct DesktopViewer {
  const char* desktop;  // nullptr: any desktop
  const char* program;
  const char* argument;
};

// Entries that name a desktop are used only when that desktop is listed. The null-desktop entry is
// always appended last.
const DesktopViewer kViewers[] = {
    {"KDE", "kinfocenter", nullptr},  {"GNOME", "gnome-control-center", "info-overview"},
    {"XFCE", "xfce4-about", nullptr}, {"LXQt", "lxqt-about", nullptr},
    {nullptr, "hardinfo", nullptr},
};

int FrameCount() {
  return static_cast<int>(kAboutAnimation.size());
}

}  // namespace

// Example: "ubuntu:GNOME" gives gnome-control-center with info-overview, then hardinfo. An empty
// string gives only hardinfo. A desktop listed twice adds its viewer twice.
QList<SystemInfoViewer> SystemInfoViewers(const QString& desktops) {
  QList<SystemInfoViewer> viewers;
  const QStringList names = desktops.split(QLatin1Char(':'), Qt::SkipEmptyParts);
  auto add = [&](const DesktopViewer& v) {
    QStringList arguments;
    if (v.argument != nullptr) arguments << QString::fromLatin1(v.argument);
    viewers.append({QString::fromLatin1(v.program), arguments});
  };
  for (const QString& name : names) {
    for (const DesktopViewer& v : kViewers) {
      // Desktop names compare case-insensitively, so "kde" selects kinfocenter.
      if (v.desktop != nullptr && name.compare(QLatin1String(v.desktop), Qt::CaseInsensitive) == 0)
        add(v);
    }
  }
  for (const DesktopViewer& v : kViewers) {
    if (v.desktop == nullptr) add(v);
  }
  return viewers;
}

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent),
      find_([](const QString& name) { return QStandardPaths::findExecutable(name); }),
      start_([](const QString& path, const QStringList& arguments) {
        // The viewer is started detached, so it keeps running after the dialog closes.
        return QProcess::startDetached(path, arguments);
      }) {
  setWindowTitle(QString::fromLatin1(kCaptionPrefix) + QString::fromLatin1(kTitle));
  BuildLayout();
  tmrAnimation = new QTimer(this);
  connect(tmrAnimation, &QTimer::timeout, this, &frmAbout::AnimationStep);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
  // The notes widget slides inside the clipping viewport by the scroll value.
  connect(vscComments, &QScrollBar::valueChanged, this,
          [this](int value) { picComments->move(0, -value); });
  // Frame 1 is shown at once, so the icon is set and the first interval is that frame's before the
  // timer starts.
  frame_ = 1;
  AnimationStep();
  tmrAnimation->start();
}

void frmAbout::BuildLayout() {
  for (int i = 0; i < 2; ++i) {
    picAnimation[i] = new QLabel(this);
    // Both pictures are drawn once and kept in hidden labels; each step copies one into the icon.
    picAnimation[i]->setPixmap(MakeStarPostPicture(i, kPictureSize));
    picAnimation[i]->hide();
  }
  picIcon = new QLabel(this);
  picIcon->setFixedSize(kPictureSize, kPictureSize);
  picIcon->setToolTip(QString::fromLatin1(kIconTip));
  lblTitle = new QLabel(QString::fromLatin1(kTitle), this);
  QFont big = lblTitle->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  lblTitle->setFont(big);
  lblVersion = new QLabel(QString::fromLatin1(kVersion), this);
  lblThanks = new QLabel(QString::fromLatin1(kThanks), this);
  lblThanks->setWordWrap(true);
  cmdSysInfo = new QPushButton(QString::fromLatin1(kSysInfo), this);
  cmdOK = new QPushButton(QString::fromLatin1(kOK), this);
  cmdOK->setDefault(true);
  cmdOK->setAutoDefault(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(picIcon, 0, 0, 2, 1, Qt::AlignTop);
  grid->addWidget(lblTitle, 0, 1);
  grid->addWidget(lblVersion, 1, 1);
  grid->addWidget(BuildComments(), 2, 1);
  grid->addWidget(lblThanks, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdSysInfo);
  grid->addLayout(buttons, 4, 0, 1, 2);
  // Tab goes from OK to System Info, then to the notes' scroll bar.
  setTabOrder(cmdOK, cmdSysInfo);
  setTabOrder(cmdSysInfo, vscComments);
}

QWidget* frmAbout::BuildComments() {
  auto* holder = new QWidget(this);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  picComments1 = new QWidget(holder);
  picComments1->setFixedSize(kCommentsSize);
  // The notes are a child of the 300x72 viewport, which clips whatever lies outside it. Their size
  // comes only from FitComments.
  picComments = new QWidget(picComments1);
  lblDescription = new QLabel(QString::fromLatin1(kNotes), picComments);
  lblDescription->setWordWrap(true);
  lblDescription->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  vscComments = new QScrollBar(Qt::Vertical, holder);
  row->addWidget(picComments1);
  row->addWidget(vscComments);
  FitComments();
  return holder;
}

// The scroll range follows the height of the notes at the viewport's width.
void frmAbout::FitComments() {
  const int width = picComments1->width();
  // The height is at least the viewport's, so short notes give a range of 0 to 0 rather than a
  // negative maximum. Notes 150 pixels tall give a range of 0 to 78 with a page step of 72.
  const int height = std::max(lblDescription->heightForWidth(width), picComments1->height());
  lblDescription->setGeometry(0, 0, width, height);
  // Refitting keeps the current scroll position.
  picComments->setGeometry(0, -vscComments->value(), width, height);
  vscComments->setRange(0, height - picComments1->height());
  vscComments->setPageStep(picComments1->height());
  vscComments->setSingleStep(lblDescription->fontMetrics().lineSpacing());
}

void frmAbout::showEvent(QShowEvent* event) {
  // Fitted again at show time, so the range follows the label's font and metrics as they are then.
  FitComments();
  QDialog::showEvent(event);
}

void frmAbout::AnimationStep() {
  // Wraps after the last frame: with 2 frames, frame_ runs 1, 2, 3, and 3 becomes 1.
  if (frame_ > FrameCount() || frame_ <= 0) frame_ = 1;
  // frame_ counts from 1, while the table counts from 0.
  const AboutFrame& frame = kAboutAnimation[static_cast<std::size_t>(frame_ - 1)];
  shown_ = frame.picture;
  picIcon->setPixmap(picAnimation[frame.picture]->pixmap());
  // Hundredths times 10 gives milliseconds: the dark lamp stays 100 ms and the lit one 20 ms, each
  // interval set while that frame is shown.
  tmrAnimation->setInterval(frame.hundredths * 10);
  ++frame_;
}

void frmAbout::SetProgramLaunch(FindProgram find, StartProgram start) {
  find_ = std::move(find);
  start_ = std::move(start);
}

void frmAbout::StartSysInfo() {
  const QString desktops =
      QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_CURRENT_DESKTOP"));
  for (const SystemInfoViewer& viewer : SystemInfoViewers(desktops)) {
    const QString path = find_(viewer.program);
    // A viewer counts only when it is found and actually starts; otherwise the next one is tried.
    if (!path.isEmpty() && start_(path, viewer.arguments)) return;
  }
  // Reached only when no viewer could be started.
  ShowMessageBox(windowTitle(), QString::fromLatin1(kNoSysInfo), MessageIcon::None);
}

}  // namespace zelvane

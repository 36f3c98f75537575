// frmS2's WAV importer: the file is chosen, checked, confirmed and written into the ROM at once,
// apart from the window's other fields.
#include "editors/core/sound/Sonic2Sample.h"
#include "editors/windows/frmS2.h"
#include "editors/windows/frmS2Texts.h"
#include "ui/SharedHelpers.h"
#include "ui/platform/DialogHost.h"
#include "ui/platform/QtText.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelvane {
namespace {

// The text headers are UTF-8, so they are decoded that way. Only DescribeWavFormat's result is
// read as Latin-1.
QString Text(const char* text) {
  return QString::fromUtf8(text);
}

// What the user is about to write, named whether or not it is converted.
QString FormatLine(const WavPlan& plan) {
  // An unreadable header gives no format to name, so the line takes no arguments.
  if (!plan.format.readable) return Text(frmS2Texts::kUnknownFormat);
  const QString format = QString::fromLatin1(DescribeWavFormat(plan.format));
  // plan.convert picks the template. Both fill %1 with the same description of the file's format.
  return Text(plan.convert ? frmS2Texts::kWillConvert : frmS2Texts::kAsItIs).arg(format);
}

// Refused before anything is asked or written.
void Refuse(const QString& text) {
  ShowMessageBox(Text(frmS2Texts::kRefusedTitle), text, MessageIcon::Critical);
}

}  // namespace

// The prompt spans both columns, Browse sits beside the path box and Import below Browse. Row 4
// and column 0 take the spare space, so the controls stay at the top and the path box widens.
void frmS2::BuildWavImporter(QWidget* frame) {
  auto* grid = new QGridLayout(frame);
  grid->addWidget(new QLabel(Text(frmS2Texts::kWavPrompt)), 0, 0, 1, 2);
  txtWAV = new QLineEdit;
  txtWAV->setObjectName(QStringLiteral("txtWAV"));
  txtWAV->setAccessibleName(QStringLiteral("WAV file to import"));
  cmdBrowse = new QPushButton(Text(frmS2Texts::kBrowse));
  cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
  cmdImportWav = new QPushButton(Text(frmS2Texts::kImport));
  cmdImportWav->setObjectName(QStringLiteral("cmdImportWav"));
  auto* notice = new QLabel(Text(frmS2Texts::kWavNotice));
  notice->setWordWrap(true);
  grid->addWidget(txtWAV, 1, 0);
  grid->addWidget(cmdBrowse, 1, 1);
  grid->addWidget(cmdImportWav, 2, 1);
  grid->addWidget(notice, 3, 0, 1, 2);
  grid->setRowStretch(4, 1);
  grid->setColumnStretch(0, 1);
  connect(cmdBrowse, &QPushButton::clicked, this, &frmS2::cmdBrowse_Click);
  connect(cmdImportWav, &QPushButton::clicked, this, &frmS2::cmdImportWav_Click);
  // Pressing Enter in the path box imports just as the button does.
  connect(txtWAV, &QLineEdit::returnPressed, this, &frmS2::cmdImportWav_Click);
  // CD is set up once here, and each cmdBrowse_Click reuses it.
  CD.DialogTitle = Text(frmS2Texts::kWavDialogTitle);
  CD.Filter = Text(frmS2Texts::kWavFilter);
  CD.FileMustExist = true;
}

void frmS2::cmdBrowse_Click() {
  PrepareFileDialog(CD);
  // A cancelled dialog leaves the path box and the remembered folder unchanged.
  if (!CD.ShowOpen()) return;
  RememberFileFolder(CD);
  txtWAV->setText(CD.FileName);
}

bool frmS2::AcceptPlan(const WavPlan& plan) {
  // Each refusal shows its own box and returns false before the question is asked, so nothing is
  // written.
  switch (plan.refusal) {
    case WavRefusal::TooLarge:
      Refuse(Text(frmS2Texts::kTooLarge));
      return false;
    case WavRefusal::TooShort:
      Refuse(Text(frmS2Texts::kTooShort));
      return false;
    case WavRefusal::TooLong:
      // The length is shown with two decimals; for example, 2.5 seconds reads "2.50".
      Refuse(Text(frmS2Texts::kTooLong).arg(plan.Seconds(), 0, 'f', 2));
      return false;
    case WavRefusal::None:
      break;
  }
  QString question = Text(frmS2Texts::kConfirm);
  question.insert(question.indexOf(QLatin1Char('\n')), QLatin1Char('\n') + FormatLine(plan));
  return ShowMessageBox(Text(frmS2Texts::kConfirmTitle), question, MessageIcon::Question,
                        MessageButtons::YesNo) == MessageAnswer::Yes;
}

void frmS2::cmdImportWav_Click() {
  const QString wav = txtWAV->text();
  // An empty path box does nothing and shows no message.
  if (wav.isEmpty()) return;
  WavPlan plan;
  Status done = PlanWavImport(NativePath(wav), plan);
  // A failed plan skips the question and falls through to the failure box. A refusal or a No ends
  // quietly here, since AcceptPlan has already shown any refusal.
  if (done.ok() && !AcceptPlan(plan)) return;
  if (done.ok()) {
    setCursor(Qt::WaitCursor);
    Bytes sample;
    // The ROM is written only if building the sample succeeded. The wait cursor covers both steps
    // and is reset whatever the outcome.
    done = BuildSonic2Sample(NativePath(wav), plan, sample);
    if (done.ok()) done = WriteSonic2Sample(NativePath(FilePath()), sample);
    unsetCursor();
  }
  if (!done.ok()) {
    // The same text goes both to ReportFailure and into kFailed's %1.
    const QString why = FromNative(done.error());
    ReportFailure(why);
    ShowMessageBox(Text(frmS2Texts::kRefusedTitle), Text(frmS2Texts::kFailed).arg(why),
                   MessageIcon::Critical);
    return;
  }
  ShowMessageBox(Text(frmS2Texts::kFinishedTitle), Text(frmS2Texts::kFinished),
                 MessageIcon::Information);
}

}  // namespace zelvane

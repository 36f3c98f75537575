/*
 * Implements the lock-on combiner window, with slots for the base ROM, the lock-on ROM and the
 * result. Choosing a ROM identifies it, stores its path and code in paths_ and codes_, and fills
 * the slot's picture, name, serial and CRC. Once both sources are set, Create is enabled and
 * Predict describes the result. CreateResult identifies the sources again, asks where to save,
 * finds COMBINE.DAT when the lock-on code is "S2", and runs CreateLockOnRom through RunTool. A
 * StepProgress turns the core's status texts into steps on the progress bar.
 */
#include "utilities/windows/frmLockOn.h"

#include "catalog/RomCatalog.h"
#include "common/TextHelpers.h"
#include "ui/SharedHelpers.h"
#include "ui/platform/Settings.h"
#include "utilities/core/BpsFormat.h"
#include "utilities/core/CombineDat.h"
#include "utilities/core/LockOn.h"
#include "utilities/core/RomHash.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace zelvane {
namespace {

const char* const kCaption = "Sonic & Knuckles Lock-On ROM Combiner";
// Alt and the slot's number lead into its frame.
const char* const kFrames[] = {"ROM &1 (Sonic && Knuckles)", "ROM &2 (Lock-On ROM)",
                               "ROM &3 (Result ROM)"};
const char* const kNone = "None";
const char* const kSerialCaption = "Serial Number:";
const char* const kNoSerial = "GM 00000000-00";
const char* const kSelect[] = {"&Select ROM File...", "S&elect ROM File..."};
const char* const kCreate = "&Create Resut ROM";
const char* const kIncorrectTitle = "Incorrect ROM";
// %1 is the escaped path and %2 is the type name the file now has.
const char* const kChangedText =
    "%1 has changed since it was selected: it is now %2.\n"
    "Nothing was written. Select the ROM again.";
const char* const kNoCombineDat = "COMBINE.DAT is missing";
// %1 is every place searched, joined with " or ".
const char* const kNoCombineDatError =
    "COMBINE.DAT, the secondary ROM for Sonic 2, was not found: looked for %1";
const BrowseSpec kSelectRom = {"Select ROM File", "Binary ROM Images (*.BIN)|*.BIN",
                               FileDialogMode::Open};
const BrowseSpec kMakeRom = {nullptr, "Binary ROM Files (*.BIN)|*.BIN", FileDialogMode::Save};
const char* const kFixChecksum = "&Fix the header checksum";
const char* const kSettingsSection = "Lock-On";
const char* const kFixChecksumKey = "FixChecksum";
// The same size is used for the labels and for the picture set, so each picture fills its label.
constexpr int kPictureSize = 48;
// Status texts of a combination: the bar counts them.
constexpr int kSteps = 8;

// Text from the core is read as Latin-1.
QString Latin1(const std::string& text) {
  return QString::fromLatin1(text);
}

// Counts the combination's steps on the progress bar instead of the bytes the core counts; the
// idle bar at the end (0 to 100) still gets through.
class StepProgress final : public ProgressReporter {
 public:
  explicit StepProgress(ProgressReporter& to) : to_(to) {}
  void SetStatusText(const std::string& text) override {
    to_.SetStatusText(text);
    // Each status ending in "..." moves the bar one step. For example, with the range of 0 to
    // kSteps (8), the third such text sets the bar to 3. Other texts only change the status line.
    if (text.ends_with("...")) to_.SetProgressValue(++steps_);
  }
  void SetProgressRange(std::int64_t minimum, std::int64_t maximum) override {
    // Ranges from the core are dropped unless their maximum is 100, so the step range set before
    // the run stays in force.
    if (maximum == 100) to_.SetProgressRange(minimum, maximum);
  }
  void SetProgressValue(std::int64_t value) override {
    // Of the core's values, only 0, the reset, reaches the bar.
    if (value == 0) to_.SetProgressValue(value);
  }
  // Failures, stop requests and the question about replacing the target pass through unchanged.
  void ReportFailure(const std::string& why) override { to_.ReportFailure(why); }
  bool StopRequested() override { return to_.StopRequested(); }
  bool MayReplaceTarget() override { return to_.MayReplaceTarget(); }

 private:
  ProgressReporter& to_;
  int steps_ = 0;
};

}  // namespace

// programFolder_ is the executable's folder and is one of the places searched for COMBINE.DAT.
frmLockOn::frmLockOn(QWidget* parent)
    : ToolWindow(parent), programFolder_(QCoreApplication::applicationDirPath()) {
  setWindowTitle(QString::fromLatin1(kCaption));
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < 3; ++i) {
    BuildSlot(i);
    layout->addWidget(fraRom[i]);
  }
  chkFixChecksum = new QCheckBox(QString::fromLatin1(kFixChecksum), this);
  const QString section = QString::fromLatin1(kSettingsSection);
  const QString key = QString::fromLatin1(kFixChecksumKey);
  chkFixChecksum->setChecked(GetSetting(section, key) == QStringLiteral("1"));
  connect(chkFixChecksum, &QCheckBox::toggled, this, [section, key](bool on) {
    SaveSetting(section, key, on ? QStringLiteral("1") : QStringLiteral("0"));
  });
  layout->addWidget(chkFixChecksum);
  // The select dialog gets its title up front; SelectRom sets it up again before each use.
  cdSelectRom.DialogTitle = QString::fromLatin1(kSelectRom.title);
  FixSize(340);
}

void frmLockOn::BuildSlot(int index) {
  auto* frame = new QGroupBox(QString::fromLatin1(kFrames[index]), this);
  auto* grid = new QGridLayout(frame);
  imgRom[index] = new QLabel(frame);
  imgRom[index]->setFixedSize(kPictureSize, kPictureSize);
  // The picture spans the first three rows of column 0, beside the name, serial and CRC.
  grid->addWidget(imgRom[index], 0, 0, 3, 1, Qt::AlignTop);
  lblName[index] = new QLabel(QString::fromLatin1(kNone), frame);
  // A long name, and the prediction's note under it, wrap within the fixed width.
  lblName[index]->setWordWrap(true);
  grid->addWidget(lblName[index], 0, 1, 1, 2);
  // Column 2 takes the extra width, so the serial and the wrapped name have room.
  grid->setColumnStretch(2, 1);
  fraRom[index] = frame;
  // "U" is the picture shown until a ROM is identified.
  ShowPicture(index, QStringLiteral("U"));
  // The result slot has no serial, CRC or select button, only Create. Create stays disabled until
  // TakeRom has paths for both sources.
  if (index == 2) {
    cmdCreate = new QPushButton(QString::fromLatin1(kCreate), frame);
    cmdCreate->setEnabled(false);
    grid->addWidget(cmdCreate, 2, 1, 1, 2, Qt::AlignLeft);
    connect(cmdCreate, &QPushButton::clicked, this, &frmLockOn::CreateResult);
    return;
  }
  lblSNText[index] = new QLabel(QString::fromLatin1(kSerialCaption), frame);
  lblSN[index] = new QLabel(QString::fromLatin1(kNoSerial), frame);
  // The serial and the CRC can be selected with the mouse for copying.
  lblSN[index]->setTextInteractionFlags(Qt::TextSelectableByMouse);
  cmdSelect[index] = new QPushButton(QString::fromLatin1(kSelect[index]), frame);
  lblCrc[index] = new QLabel(frame);
  lblCrc[index]->setAccessibleName(QStringLiteral("CRC32 of the ROM"));
  lblCrc[index]->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grid->addWidget(lblSNText[index], 1, 1);
  grid->addWidget(lblSN[index], 1, 2);
  grid->addWidget(lblCrc[index], 2, 1, 1, 2);
  grid->addWidget(cmdSelect[index], 3, 1, 1, 2, Qt::AlignLeft);
  // The slot index is captured by value, so each button selects into its own slot.
  connect(cmdSelect[index], &QPushButton::clicked, this, [this, index] { SelectRom(index); });
}

void frmLockOn::ShowPicture(int index, const QString& key) {
  // The picture set is built on first use, when it still has no keys.
  if (pictures_.Keys().isEmpty()) pictures_ = MakeRomPictures(kPictureSize);
  imgRom[index]->setPixmap(pictures_.Picture(key));
}

void frmLockOn::SelectRom(int index) {
  PrepareFileDialog(cdSelectRom);
  SetUpDialog(cdSelectRom, kSelectRom);
  if (!cdSelectRom.ShowOpen()) return;
  // The folder is remembered only after a file was actually chosen.
  RememberFileFolder(cdSelectRom);
  TakeRom(index, cdSelectRom.FileName);
}

void frmLockOn::TakeRom(int index, const QString& path) {
  if (RefusedName(path)) return;
  std::string code;
  std::string serial;
  // On a read failure the slot keeps its earlier ROM, because paths_ and codes_ are not touched
  // yet.
  if (const Status read = IdentifyRomFile(PathForCore(path), code, serial); !read.ok()) {
    ReportFailure(TextFromCore(read.error()));
    return;
  }
  if (index == 0) {
    // Only slot 0 is checked as a base ROM; a returned message means the file is rejected.
    if (const auto wrong = CheckFirstLockOnRom(code)) {
      ShowMessageBox(QString::fromLatin1(kIncorrectTitle), Latin1(*wrong), MessageIcon::Critical);
      return;
    }
  }
  // Path and code are stored only after every check has passed.
  paths_[index] = path;
  codes_[index] = code;
  // The picture changes only when the code has a key; otherwise the slot keeps its current
  // picture.
  if (const auto key = RomPictureKey(code)) ShowPicture(index, Latin1(*key));
  lblName[index]->setText(Latin1(RomTypeName(code, false)));
  // A serial of NUL or other control bytes shows as escapes, not as boxes.
  lblSN[index]->setText(Latin1(EscapeControls(serial)));
  std::uint32_t crc = 0;
  if (Crc32OfFile(PathForCore(path), crc).ok())
    lblCrc[index]->setText(QStringLiteral("CRC32 ") + Latin1(Crc32Text(crc)));
  // This runs whenever either source changes and both have paths, whatever order they were chosen
  // in.
  if (!paths_[0].isEmpty() && !paths_[1].isEmpty()) {
    cmdCreate->setEnabled(true);
    Predict();
  }
}

void frmLockOn::Predict() {
  // The prediction depends only on the lock-on ROM's code.
  const LockOnPrediction prediction = PredictLockOn(codes_[1]);
  ShowPicture(2, Latin1(prediction.pictureKey));
  QString name = Latin1(prediction.name);
  // Said before anything is written, not after a failed combination.
  if (codes_[1] == "S2" && !FindCombineDat(PathForCore(programFolder_)))
    name += QStringLiteral("\n") + QString::fromLatin1(kNoCombineDat);
  lblName[2]->setText(name);
  // The width is kept while the height follows the name, which may now take two lines.
  FixSize(width());
}

bool frmLockOn::SourcesUnchanged() {
  // Both files are read again and only their codes are compared. The first read failure or changed
  // code stops the check, with a message shown.
  for (int index = 0; index < 2; ++index) {
    std::string code;
    std::string serial;
    if (const Status read = IdentifyRomFile(PathForCore(paths_[index]), code, serial); !read.ok()) {
      ReportFailure(TextFromCore(read.error()));
      return false;
    }
    if (code == codes_[index]) continue;
    const QString name = TextFromCore(EscapeForDisplay(PathForCore(paths_[index])));
    ShowMessageBox(QString::fromLatin1(kIncorrectTitle),
                   QString::fromLatin1(kChangedText).arg(name, Latin1(RomTypeName(code, false))),
                   MessageIcon::Critical);
    return false;
  }
  return true;
}

void frmLockOn::CreateResult() {
  if (Task().IsRunning()) return;
  // The files may have been replaced since they were chosen; what is joined is what they are now.
  if (!SourcesUnchanged()) return;
  // The sources are checked before the save dialog, so a stale choice is caught before a name is
  // asked for.
  SetUpDialog(cdMakeROM, kMakeRom);
  if (!cdMakeROM.ShowSave()) return;
  // The fields are positional; combineDat stays empty unless the lock-on code is "S2".
  LockOnJob job{PathForCore(paths_[0]),          PathForCore(paths_[1]),     codes_[1], {},
                PathForCore(cdMakeROM.FileName), chkFixChecksum->isChecked()};
  if (codes_[1] == "S2") {
    const std::string folder = PathForCore(programFolder_);
    const auto found = FindCombineDat(folder);
    if (!found) {
      QStringList places;
      // The places searched are built from XDG_DATA_HOME, HOME and the program folder.
      for (const std::string& place :
           CombineDatCandidates(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), folder))
        places << TextFromCore(place);
      ReportFailure(
          QString::fromLatin1(kNoCombineDatError).arg(places.join(QStringLiteral(" or "))));
      return;
    }
    job.combineDat = *found;
  }
  RunTool(
      [job](ProgressReporter& progress) {
        // The step range is set on the real reporter, because StepProgress forwards only ranges
        // that end at 100.
        progress.SetProgressRange(0, kSteps);
        StepProgress steps(progress);
        return CreateLockOnRom(job, steps);
      },
      {fraRom[0], fraRom[1], fraRom[2], chkFixChecksum});
}

}  // namespace zelvane

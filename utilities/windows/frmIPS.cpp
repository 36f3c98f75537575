/*
 * Implements the patcher window, with two modes that share one ROM box and one action button.
 * SetMode shows the patch box, patch list, facts and checksum box for Apply, or the modified-ROM
 * box for Create, and swaps the captions to match. Patch asks for the output file through cdOutput
 * and passes the work to RunTool. In Apply mode, RunPatches can run twice: a clash reported by the
 * first run is put to the user, and a yes runs the same job again with allowOverlap set.
 */
#include "utilities/windows/frmIPS.h"

#include "common/Hex.h"
#include "ui/SharedHelpers.h"
#include "ui/platform/Settings.h"
#include "utilities/core/BpsCreate.h"
#include "utilities/core/BpsFormat.h"
#include "utilities/core/IpsCreate.h"
#include "utilities/core/RomHash.h"
#include "utilities/windows/PatchList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelvane {
namespace {

const char* const kCaption = "IPS Patcher";
const char* const kModeCaptions[] = {"&Apply a patch", "&Create a patch"};

// Holds the texts and output dialog of one mode. kModes is indexed by static_cast<int>(Mode), so
// its entries must stay in Apply, Create order.
struct ModeTexts {
  const char* romFrame;
  const char* button;
  const char* description;
  BrowseSpec output;
};

// Mnemonics: A C S I M B O E T D R U W F P, none twice; "Add" leaves A to "Apply a patch".
const ModeTexts kModes[] = {
    {"&Select ROM",
     "&Patch ROM",
     "Many people hack ROM images. However, due to legal reasons and filesize, they distribute the "
     "hack as an IPS patch. Use this utility to patch a ROM with an IPS patch. If the ROM you want "
     "to patch is in SMD format, convert it first.",
     {"Output ROM", "Binary ROM Images (*.BIN)|*.BIN", FileDialogMode::Save}},
    {"&Select Original ROM",
     "Create &Patch",
     "To share your hack without sharing the game, create an IPS patch from the original ROM and "
     "your modified copy. The patch holds only the bytes you changed, and anyone with the "
     "original ROM can apply it.",
     {"Save IPS Patch", "IPS Patches (*.IPS)|*.IPS|BPS Patches (*.BPS)|*.BPS",
      FileDialogMode::Save}},
};

// These are the open dialogs of the three browse buttons. The patch filter lists IPS, BPS and UPS,
// but the ROM filters list only BIN.
const BrowseSpec kBrowseRom = {"Select ROM", "Binary ROM Images (*.BIN)|*.BIN",
                               FileDialogMode::Open};
const BrowseSpec kBrowseIps = {
    "Select IPS Patch",
    "IPS Patches (*.IPS)|*.IPS|BPS Patches (*.BPS)|*.BPS|UPS Patches (*.UPS)|*.UPS",
    FileDialogMode::Open};
const BrowseSpec kBrowseModified = {"Select Modified ROM", "Binary ROM Images (*.BIN)|*.BIN",
                                    FileDialogMode::Open};
const char* const kIpsFrame = "Select &IPS Patch";
const char* const kModifiedFrame = "Select &Modified ROM";
const char* const kBrowse[] = {"&Browse...", "Br&owse...", "Brows&e..."};
const char* const kFixChecksum = "&Fix the header checksum";
// The setting is stored as "1" or "0" under this section and key.
const char* const kSettingsSection = "IPS Patcher";
const char* const kFixChecksumKey = "FixChecksum";

// Turns a Latin-1 literal into a QString for the settings calls.
QString Setting(const char* text) {
  return QString::fromLatin1(text);
}

// Keeps only the last component of the path, so the clash question names files and not folders.
QString FileName(const std::string& path) {
  return QFileInfo(TextFromCore(path)).fileName();
}

}  // namespace

// Both names and the first offset, and the choice the command line makes with --allow-overlap.
QString frmIPS::ClashQuestion(const PatchClash& clash) {
  // QString::arg with several arguments replaces every %2, so the later patch's name appears in
  // both places.
  return QStringLiteral(
             "The patches \"%1\" and \"%2\" set the byte at %3\n"
             "to different values.\n\n"
             "Let the later patch, \"%2\", win there?\nNo stops; nothing is written.")
      .arg(FileName(clash.earlier), FileName(clash.later), TextFromCore(Hex(clash.offset)));
}

namespace {

// The kind of patch Create writes: the name's extension, else the filter entry chosen.
bool WantsBps(const FileDialog& dialog) {
  // The typed extension decides the format, in either letter case. FilterIndex counts from 1 and
  // matters only without one of these extensions. For example, "hack.BPS" gives BPS under the IPS
  // filter, "hack" gives BPS with the second filter entry chosen, and "hack.bin" with the first
  // entry gives IPS.
  if (dialog.FileName.endsWith(QStringLiteral(".bps"), Qt::CaseInsensitive)) return true;
  if (dialog.FileName.endsWith(QStringLiteral(".ips"), Qt::CaseInsensitive)) return false;
  return dialog.FilterIndex == 2;
}

}  // namespace

frmIPS::frmIPS(QWidget* parent) : ToolWindow(parent) {
  setWindowTitle(QString::fromLatin1(kCaption));
  BuildLayout();
  connect(cmdBrowse, &QPushButton::clicked, this, &frmIPS::BrowseRom);
  connect(cmdBrowseIPS, &QPushButton::clicked, this, &frmIPS::BrowseIps);
  connect(cmdBrowseModified, &QPushButton::clicked, this, &frmIPS::BrowseModified);
  connect(cmdPatch, &QPushButton::clicked, this, &frmIPS::Patch);
  // Pressing Enter in any of the three path boxes acts like the action button.
  for (QLineEdit* box : {txtROM, txtIPS, txtModified})
    connect(box, &QLineEdit::returnPressed, this, &frmIPS::Patch);
  connect(fraPatches, &PatchList::AddRequested, this, &frmIPS::AddPatch);
  // The facts under the list follow both the list's selection and the text of the patch box.
  connect(fraPatches, &PatchList::ChosenChanged, this, &frmIPS::ShowFacts);
  connect(txtIPS, &QLineEdit::textChanged, this, &frmIPS::ShowFacts);
  // A new ROM path updates its CRC line and the facts, which depend on the ROM.
  connect(txtROM, &QLineEdit::textChanged, this, [this] {
    ShowRomCrc();
    ShowFacts();
  });
  // Each toggle is saved at once, so the choice is kept even if no patch is ever run.
  connect(chkFixChecksum, &QCheckBox::toggled, this, [](bool on) {
    SaveSetting(Setting(kSettingsSection), Setting(kFixChecksumKey),
                on ? QStringLiteral("1") : QStringLiteral("0"));
  });
  // Drops are enabled for the whole window; dragEnterEvent then refuses them outside Apply mode.
  setAcceptDrops(true);
  for (int i = 0; i < 2; ++i) {
    // toggled fires for the button turning off as well as on, so only the one turned on sets the
    // mode.
    connect(optMode[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) SetMode(static_cast<Mode>(i));
    });
  }
  // The window opens in Apply mode, which also sets the button's caption and the description.
  optMode[0]->setChecked(true);
  SetMode(Mode::Apply);
}

void frmIPS::BuildLayout() {
  auto* layout = new QVBoxLayout(this);
  auto* modes = new QHBoxLayout;
  // The group gives the two buttons ids equal to the Mode values.
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    optMode[i] = new QRadioButton(QString::fromLatin1(kModeCaptions[i]), this);
    group->addButton(optMode[i], i);
    modes->addWidget(optMode[i]);
  }
  modes->addStretch(1);
  layout->addLayout(modes);
  // The ROM frame starts with Apply's title, and SetMode retitles it for each mode.
  fraROM = MakePathFrame(QString::fromLatin1(kModes[0].romFrame), txtROM, cmdBrowse,
                         QString::fromLatin1(kBrowse[0]));
  fraIPS = MakePathFrame(QString::fromLatin1(kIpsFrame), txtIPS, cmdBrowseIPS,
                         QString::fromLatin1(kBrowse[1]));
  fraModified = MakePathFrame(QString::fromLatin1(kModifiedFrame), txtModified, cmdBrowseModified,
                              QString::fromLatin1(kBrowse[2]));
  // The CRC line stays hidden until a ROM's CRC has been read.
  lblRomCrc = new QLabel(this);
  lblRomCrc->setAccessibleName(QStringLiteral("CRC32 of the ROM"));
  lblRomCrc->setVisible(false);
  fraPatches = new PatchList(this);
  chkFixChecksum = new QCheckBox(QString::fromLatin1(kFixChecksum), this);
  // Only a saved "1" checks the box; any other value, including none saved, leaves it unchecked.
  chkFixChecksum->setChecked(GetSetting(Setting(kSettingsSection), Setting(kFixChecksumKey)) ==
                             QStringLiteral("1"));
  // The button gets its text from SetMode. As the default button it is the one Enter presses.
  cmdPatch = new QPushButton(this);
  cmdPatch->setDefault(true);
  lblDescription = MakeDescription(QString());
  // The facts label belongs to the patch list but is placed in this column, right below the list.
  QWidget* const order[] = {fraROM,      lblRomCrc,     fraIPS, fraPatches, fraPatches->lblFacts,
                            fraModified, chkFixChecksum};
  for (QWidget* w : order) layout->addWidget(w);
  layout->addWidget(cmdPatch, 0, Qt::AlignHCenter);
  // The description takes all spare height.
  layout->addWidget(lblDescription, 1);
  // The frames joined the window after the button; Tab follows the page from top to bottom.
  ChainTabOrder({optMode[0], optMode[1], txtROM, cmdBrowse, txtIPS, cmdBrowseIPS,
                 fraPatches->lstPatches, fraPatches->cmdAdd, fraPatches->cmdRemove,
                 fraPatches->cmdUp, fraPatches->cmdDown, txtModified, cmdBrowseModified,
                 chkFixChecksum, cmdPatch});
}

void frmIPS::SetMode(Mode mode) {
  mode_ = mode;
  const ModeTexts& texts = kModes[static_cast<int>(mode)];
  // The mode's radio button is checked here too, so a direct call from outside keeps the buttons
  // in step.
  optMode[static_cast<int>(mode)]->setChecked(true);
  fraROM->setTitle(QString::fromLatin1(texts.romFrame));
  // Apply uses the patch box, the list, its facts and the checksum option. Create uses only the
  // modified-ROM box.
  fraIPS->setVisible(mode == Mode::Apply);
  fraPatches->setVisible(mode == Mode::Apply);
  fraPatches->lblFacts->setVisible(mode == Mode::Apply);
  chkFixChecksum->setVisible(mode == Mode::Apply);
  fraModified->setVisible(mode == Mode::Create);
  cmdPatch->setText(QString::fromLatin1(texts.button));
  lblDescription->setText(QString::fromLatin1(texts.description));
  // FixSize is called after the frames are shown or hidden.
  FixSize(480);
}

// All three browse buttons share the CD dialog, each with its own title and filter.
void frmIPS::BrowseRom() {
  BrowseInto(CD, kBrowseRom, *txtROM);
}

void frmIPS::BrowseIps() {
  BrowseInto(CD, kBrowseIps, *txtIPS);
}

void frmIPS::BrowseModified() {
  BrowseInto(CD, kBrowseModified, *txtModified);
}

void frmIPS::AddPatch() {
  // The path is trimmed, and one made only of spaces counts as empty.
  const QString path = txtIPS->text().trimmed();
  if (path.isEmpty()) {
    ReportFailure(QStringLiteral("Enter or browse for a patch in the patch box first."));
    return;
  }
  // The patch box is cleared only when the list takes the path, so a refused one stays there to be
  // corrected.
  if (fraPatches->Add(path)) txtIPS->clear();
}

void frmIPS::dragEnterEvent(QDragEnterEvent* event) {
  // A drag is accepted only in Apply mode and only when it carries URLs; otherwise Qt delivers no
  // drop.
  if (mode_ == Mode::Apply && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void frmIPS::dropEvent(QDropEvent* event) {
  // URLs that are not local files are skipped, and the list may still refuse any of the others.
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) fraPatches->Add(url.toLocalFile());
  }
  event->acceptProposedAction();
}

void frmIPS::ShowRomCrc() {
  std::uint32_t crc = 0;
  const QString rom = txtROM->text().trimmed();
  // The label shows only when the box is not empty and the file's CRC could be read; otherwise it
  // is hidden.
  const bool known = !rom.isEmpty() && Crc32OfFile(PathForCore(rom), crc).ok();
  lblRomCrc->setText(known ? QStringLiteral("CRC32 ") + TextFromCore(Crc32Text(crc)) : QString());
  lblRomCrc->setVisible(known);
}

void frmIPS::ShowFacts() {
  fraPatches->ShowFacts(txtIPS->text(), txtROM->text());
  // The facts may change height, so FixSize is called again.
  FixSize(480);
}

void frmIPS::Patch() {
  if (mode_ == Mode::Apply) {
    QStringList patches = fraPatches->Paths();
    // The list wins: the patch box alone is used only when the list is empty.
    if (patches.isEmpty() && !txtIPS->text().trimmed().isEmpty()) patches << txtIPS->text();
    // Nothing starts while a task runs or while the ROM box fails HasPaths.
    if (Task().IsRunning() || !HasPaths({txtROM})) return;
    if (patches.isEmpty()) {
      ReportFailure(QStringLiteral("Enter or browse for a patch, or add patches to the list."));
      return;
    }
    const BrowseSpec& output = kModes[0].output;
    SetUpDialog(cdOutput, output);
    if (!ShowDialog(cdOutput, output.mode)) return;
    // The patches field starts empty and is filled in list order, which is the order the patches
    // are applied.
    PatchJob job{PathForCore(txtROM->text()), {}, PathForCore(cdOutput.FileName)};
    for (const QString& patch : patches) job.patches.push_back(PathForCore(patch));
    job.fixChecksum = chkFixChecksum->isChecked();
    RunPatches(job);
    return;
  }
  if (Task().IsRunning() || !HasPaths({txtROM, txtModified})) return;
  const BrowseSpec& output = kModes[1].output;
  SetUpDialog(cdOutput, output);
  if (!ShowDialog(cdOutput, output.mode)) return;
  // The paths and the format are read on this thread and captured by value, because the work runs
  // off the interface thread.
  const std::string rom = PathForCore(txtROM->text());
  const std::string other = PathForCore(txtModified->text());
  const std::string target = PathForCore(cdOutput.FileName);
  const bool bpsWanted = WantsBps(cdOutput);
  RunTool(
      [bpsWanted, rom, other, target](ProgressReporter& progress) {
        // The BPS or IPS choice made by WantsBps selects the creator; both write to the file
        // chosen in cdOutput.
        return bpsWanted ? CreateBpsPatch(rom, other, target, progress)
                         : CreateIpsPatch(rom, other, target, progress);
      },
      {optMode[0], optMode[1], fraROM, fraIPS, fraPatches, fraModified, chkFixChecksum, cmdPatch});
}

void frmIPS::RunPatches(const PatchJob& job) {
  // The clash is shared between the worker, which fills it, and the completion handler, which
  // reads it after the run. The shared pointer keeps it alive for both.
  auto clash = std::make_shared<std::optional<PatchClash>>();
  RunTool(
      [job, clash](ProgressReporter& progress) {
        return zelvane::ApplyPatches(job, progress, clash.get());
      },
      {optMode[0], optMode[1], fraROM, fraIPS, fraPatches, fraModified, chkFixChecksum, cmdPatch},
      [this, job, clash](bool ok) {
        // The question is skipped after a success, when no clash was recorded, or when overlap was
        // already allowed, so it is asked at most once for each Patch.
        if (ok || !*clash || job.allowOverlap) return;
        const MessageAnswer answer = ShowMessageBox(windowTitle(), ClashQuestion(**clash),
                                                    MessageIcon::Question, MessageButtons::YesNo);
        // Any answer other than Yes stops with a status line instead of a rerun.
        if (answer != MessageAnswer::Yes) {
          SetStatusText(QStringLiteral("Stopped at the clash; nothing was written."));
          return;
        }
        // The rerun copies the whole job. Because allowOverlap is now set, a clash in the second
        // run never reaches the question again.
        PatchJob again = job;
        again.allowOverlap = true;
        RunPatches(again);
      });
}

}  // namespace zelvane

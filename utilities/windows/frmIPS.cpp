#include "utilities/windows/frmIPS.h"

#include "utilities/core/BpsCreate.h"
#include "utilities/core/BpsPatch.h"
#include "utilities/core/IpsCreate.h"
#include "utilities/core/IpsPatch.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelvane {
namespace {

const char* const kCaption = "IPS Patcher";
const char* const kModeCaptions[] = {"&Apply a patch", "&Create a patch"};

struct ModeTexts {
  const char* romFrame;
  const char* button;
  const char* description;
  BrowseSpec output;
};

const ModeTexts kModes[] = {
    {"Select ROM",
     "&Patch ROM",
     "Many people hack ROM images. However, due to legal reasons and filesize, they distribute the "
     "hack as an IPS patch. Use this utility to patch a ROM with an IPS patch. If the ROM you want "
     "to patch is in SMD format, convert it first.",
     {"Output ROM", "Binary ROM Images (*.BIN)|*.BIN", FileDialogMode::Save}},
    {"Select Original ROM",
     "Create &Patch",
     "To share your hack without sharing the game, create an IPS patch from the original ROM and "
     "your modified copy. The patch holds only the bytes you changed, and anyone with the "
     "original ROM can apply it.",
     {"Save IPS Patch", "IPS Patches (*.IPS)|*.IPS|BPS Patches (*.BPS)|*.BPS",
      FileDialogMode::Save}},
};

const BrowseSpec kBrowseRom = {"Select ROM", "Binary ROM Images (*.BIN)|*.BIN",
                               FileDialogMode::Open};
const BrowseSpec kBrowseIps = {"Select IPS Patch",
                               "IPS Patches (*.IPS)|*.IPS|BPS Patches (*.BPS)|*.BPS",
                               FileDialogMode::Open};
const BrowseSpec kBrowseModified = {"Select Modified ROM", "Binary ROM Images (*.BIN)|*.BIN",
                                    FileDialogMode::Open};
const char* const kIpsFrame = "Select IPS Patch";
const char* const kModifiedFrame = "Select Modified ROM";

// The kind of patch Create writes: the name's extension, else the filter entry chosen.
bool WantsBps(const FileDialog& dialog) {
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
  for (QLineEdit* box : {txtROM, txtIPS, txtModified})
    connect(box, &QLineEdit::returnPressed, this, &frmIPS::Patch);
  for (int i = 0; i < 2; ++i) {
    connect(optMode[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) SetMode(static_cast<Mode>(i));
    });
  }
  optMode[0]->setChecked(true);
  SetMode(Mode::Apply);
}

void frmIPS::BuildLayout() {
  auto* layout = new QVBoxLayout(this);
  auto* modes = new QHBoxLayout;
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    optMode[i] = new QRadioButton(QString::fromLatin1(kModeCaptions[i]), this);
    group->addButton(optMode[i], i);
    modes->addWidget(optMode[i]);
  }
  modes->addStretch(1);
  layout->addLayout(modes);
  fraROM = MakePathFrame(QString::fromLatin1(kModes[0].romFrame), txtROM, cmdBrowse);
  fraIPS = MakePathFrame(QString::fromLatin1(kIpsFrame), txtIPS, cmdBrowseIPS);
  fraModified = MakePathFrame(QString::fromLatin1(kModifiedFrame), txtModified, cmdBrowseModified);
  cmdPatch = new QPushButton(this);
  cmdPatch->setDefault(true);
  lblDescription = MakeDescription(QString());
  for (QWidget* w : {static_cast<QWidget*>(fraROM), static_cast<QWidget*>(fraIPS),
                     static_cast<QWidget*>(fraModified)})
    layout->addWidget(w);
  layout->addWidget(cmdPatch, 0, Qt::AlignHCenter);
  layout->addWidget(lblDescription, 1);
}

void frmIPS::SetMode(Mode mode) {
  mode_ = mode;
  const ModeTexts& texts = kModes[static_cast<int>(mode)];
  optMode[static_cast<int>(mode)]->setChecked(true);
  fraROM->setTitle(QString::fromLatin1(texts.romFrame));
  fraIPS->setVisible(mode == Mode::Apply);
  fraModified->setVisible(mode == Mode::Create);
  cmdPatch->setText(QString::fromLatin1(texts.button));
  lblDescription->setText(QString::fromLatin1(texts.description));
  FixSize(420);
}

void frmIPS::BrowseRom() {
  BrowseInto(CD, kBrowseRom, *txtROM);
}

void frmIPS::BrowseIps() {
  BrowseInto(CD, kBrowseIps, *txtIPS);
}

void frmIPS::BrowseModified() {
  BrowseInto(CD, kBrowseModified, *txtModified);
}

void frmIPS::Patch() {
  const bool create = mode_ == Mode::Create;
  QLineEdit* second = create ? txtModified : txtIPS;
  if (Task().IsRunning() || !HasPaths({txtROM, second})) return;
  const BrowseSpec& output = kModes[static_cast<int>(mode_)].output;
  SetUpDialog(cdOutput, output);
  if (!ShowDialog(cdOutput, output.mode)) return;
  const std::string rom = PathForCore(txtROM->text());
  const std::string other = PathForCore(second->text());
  const std::string target = PathForCore(cdOutput.FileName);
  const bool bpsWanted = create && WantsBps(cdOutput);
  RunTool(
      [create, bpsWanted, rom, other, target](ProgressReporter& progress) {
        if (create) {
          return bpsWanted ? CreateBpsPatch(rom, other, target, progress)
                           : CreateIpsPatch(rom, other, target, progress);
        }
        // Either kind applies; what the file begins with tells which it is.
        if (IsBpsPatchFile(other)) return ApplyBpsPatch(rom, other, target, {}, progress);
        return ApplyIpsPatch(rom, other, target, progress);
      },
      {optMode[0], optMode[1], fraROM, fraIPS, fraModified, cmdPatch});
}

}  // namespace zelvane

// The Lock-On combiner's prediction of the result: its note under the name shows whole.
#include "tests/cli/CliRunner.h"
#include "tests/utilities/ui/UtilityUiSupport.h"
#include "utilities/windows/frmLockOn.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <filesystem>

namespace zelvane::test {
namespace {

class LockOnPrediction : public UtilityWindowTest {
 protected:
  LockOnPrediction() {
    WriteFile(Path("sk.bin"), KnucklesRom());
    WriteFile(Path("s2.bin"), Sonic2Rom());
    std::filesystem::create_directory(Path("program"));
    window = Press<frmLockOn>("Combine");
    window->SetProgramFolder(QPath("program"));
  }
  void Choose(int slot, const char* name) {
    host.fileAnswers = {{true, QPath(name)}};
    window->cmdSelect[slot]->click();
    QCoreApplication::processEvents();
  }

  frmLockOn* window = nullptr;
};

// Whatever the font (here a large one), the label is as high as its text wrapped at its width,
// and lies inside its frame and the window.
TEST_F(LockOnPrediction, TheMissingDataFileNoteShowsWholeUnderTheName) {
  QFont large = window->font();
  large.setPointSizeF(large.pointSizeF() * 1.7);
  window->setFont(large);
  Choose(0, "sk.bin");
  Choose(1, "s2.bin");
  const QLabel& label = *window->lblName[2];
  ASSERT_TRUE(label.text().endsWith(QStringLiteral("\nCOMBINE.DAT is missing")));
  const QRect text = label.fontMetrics().boundingRect(QRect(0, 0, label.contentsRect().width(), 0),
                                                      Qt::TextWordWrap, label.text());
  EXPECT_GE(label.contentsRect().height(), text.height());
  EXPECT_GE(text.height(), 2 * label.fontMetrics().height());
  const QRect inWindow(label.mapTo(window, QPoint(0, 0)), label.size());
  EXPECT_TRUE(window->rect().contains(inWindow));
  const QRect inFrame(label.mapTo(window->fraRom[2], QPoint(0, 0)), label.size());
  EXPECT_TRUE(window->fraRom[2]->contentsRect().contains(inFrame));
}

}  // namespace
}  // namespace zelvane::test

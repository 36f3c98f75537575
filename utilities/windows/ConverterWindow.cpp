/*
 * Builds a converter window from a ConverterTexts table and a conversion function: two path
 * frames, each with its browse button, a Convert button and a description, fixed at the height its
 * layout needs at 420 pixels wide. Convert reads both boxes and passes the function to RunTool.
 * RunTool runs it off the user-interface thread, with the frames and the button disabled until it
 * ends.
 */
#include "utilities/windows/ConverterWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvane {

ConverterWindow::ConverterWindow(const ConverterTexts& texts, ConvertFunction convert,
                                 QWidget* parent)
    : ToolWindow(parent), texts_(texts), convert_(convert) {
  setWindowTitle(QString::fromLatin1(texts.caption));
  auto* layout = new QVBoxLayout(this);
  const char* frames[] = {texts.sourceFrame, texts.targetFrame};
  // The frames take the first letters of their titles, so the buttons take others.
  const QString browse[] = {QStringLiteral("B&rowse..."), QStringLiteral("Br&owse...")};
  for (int i = 0; i < 2; ++i) {
    fraROM[i] = MakePathFrame(QString::fromLatin1(frames[i]), txtROM[i], cmdBrowse[i], browse[i]);
    layout->addWidget(fraROM[i]);
    connect(cmdBrowse[i], &QPushButton::clicked, this, [this, i] { Browse(i); });
    // Pressing Enter in either path box converts, just as the default button does.
    connect(txtROM[i], &QLineEdit::returnPressed, this, &ConverterWindow::Convert);
  }
  cmdConvert = new QPushButton(QStringLiteral("&Convert ROM"), this);
  cmdConvert->setDefault(true);
  connect(cmdConvert, &QPushButton::clicked, this, &ConverterWindow::Convert);
  layout->addWidget(cmdConvert, 0, Qt::AlignHCenter);
  lblDescription = MakeDescription(QString::fromLatin1(texts.description));
  layout->addWidget(lblDescription, 1);
  FixSize(420);
}

void ConverterWindow::Browse(int index) {
  // Fills box `index` from a dialog set up by the matching browse entry. texts_ is a reference, so
  // the ConverterTexts passed in must outlive the window.
  BrowseInto(CD, texts_.browse[static_cast<std::size_t>(index)], *txtROM[index]);
}

void ConverterWindow::Convert() {
  // Returns quietly while a run goes on. HasPaths has already reported an empty box.
  if (Task().IsRunning() || !HasPaths({txtROM[0], txtROM[1]})) return;
  const std::string source = PathForCore(txtROM[0]->text());
  const std::string target = PathForCore(txtROM[1]->text());
  // The lambda copies the paths and the function pointer rather than reading the boxes, because
  // the job runs on another thread.
  RunTool([convert = convert_, source,
           target](ProgressReporter& progress) { return convert(source, target, progress); },
          {fraROM[0], fraROM[1], cmdConvert});
}

}  // namespace zelvane

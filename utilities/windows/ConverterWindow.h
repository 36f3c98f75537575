#pragma once
// The window both SMD/BIN converters share: a source and a target path, each with its browse
// button, and the button that converts.

#include "ui/platform/FileDialog.h"
#include "utilities/windows/ToolWindow.h"

#include <array>
#include <string>

class QLabel;

namespace zelvane {

class ProgressReporter;

/// Everything the two converters differ in.
struct ConverterTexts {
  const char* caption;
  const char* sourceFrame;  // with the letter Alt takes to the frame's path box
  const char* targetFrame;
  const char* description;
  std::array<BrowseSpec, 2> browse;  // source, target
};

using ConvertFunction = Status (*)(const std::string& source, const std::string& target,
                                   ProgressReporter& progress);

class ConverterWindow : public ToolWindow {
  Q_OBJECT

 public:
  ConverterWindow(const ConverterTexts& texts, ConvertFunction convert, QWidget* parent);

  /// Browse button `index` (0 source, 1 target).
  void Browse(int index);
  /// Converts the file of txtROM(0) into txtROM(1), off the user-interface thread.
  void Convert();

  std::array<QGroupBox*, 2> fraROM{};
  std::array<QLineEdit*, 2> txtROM{};
  std::array<QPushButton*, 2> cmdBrowse{};
  QPushButton* cmdConvert = nullptr;
  QLabel* lblDescription = nullptr;
  FileDialog CD;

 private:
  const ConverterTexts& texts_;
  ConvertFunction convert_;
};

}  // namespace zelvane

#pragma once
// The first game's editor: the level-select texts and level order, and the title-card switches.

#include "ui/EditorWindow.h"

class QCheckBox;

namespace zelvane {

class frmS1 : public EditorWindow {
  Q_OBJECT

 public:
  explicit frmS1(QWidget* parent = nullptr);

  QCheckBox* chkShowTitleCards = nullptr;
  QCheckBox* chkClearTitleCards = nullptr;

 private:
  void BuildLevelSelect(QWidget* frame);
  void BuildTitleCards(QWidget* frame);
};

}  // namespace zelvane

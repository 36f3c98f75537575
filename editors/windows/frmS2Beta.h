#pragma once
// The second game beta's editor: the level-select texts and the level each entry starts.

#include "ui/EditorWindow.h"

namespace zelvane {

class frmS2Beta : public EditorWindow {
  Q_OBJECT

 public:
  explicit frmS2Beta(QWidget* parent = nullptr);

 private:
  void BuildLevelSelect(QWidget* frame);
};

}  // namespace zelvane

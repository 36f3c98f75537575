#pragma once
// Converts a plain binary ROM into an SMD copier image.

#include "utilities/windows/ConverterWindow.h"

namespace zelvane {

class frmBINtoSMD : public ConverterWindow {
  Q_OBJECT

 public:
  explicit frmBINtoSMD(QWidget* parent = nullptr);
};

}  // namespace zelvane

#pragma once
// Converts an SMD copier image into a plain binary ROM.

#include "utilities/windows/ConverterWindow.h"

namespace zelvane {

class frmSMDtoBIN : public ConverterWindow {
  Q_OBJECT

 public:
  explicit frmSMDtoBIN(QWidget* parent = nullptr);
};

}  // namespace zelvane

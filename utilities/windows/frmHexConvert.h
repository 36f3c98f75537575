#pragma once
// Converts a number between decimal and hexadecimal as the user types.

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QValidator;

namespace zelvane {

class frmHexConvert : public QWidget {
  Q_OBJECT

 public:
  explicit frmHexConvert(QWidget* parent = nullptr);

  /// Converts txtValue into txtConverted by the selected method; bad input keeps the last result.
  void Convert();

  std::array<QGroupBox*, 3> fraConvert{};
  QLineEdit* txtValue = nullptr;
  std::array<QRadioButton*, 2> optConvert{};
  QLineEdit* txtConverted = nullptr;
  QLabel* lblDescription = nullptr;

 private:
  void UseMethod(int index);
  std::array<QValidator*, 2> validators_{};
};

}  // namespace zelvane

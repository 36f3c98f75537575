#pragma once
// The About box: the program's title and build, the release notes in a scrolled panel, a small
// animated checkpoint post, and a button that starts the desktop's system-information viewer.

#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;

namespace zelvane {

/// A system-information viewer and how to start it.
struct SystemInfoViewer {
  QString program;
  QStringList arguments;
  bool operator==(const SystemInfoViewer&) const = default;
};

/// The viewers to try, in order: those of the desktops named in `desktops` (as in
/// XDG_CURRENT_DESKTOP, separated by colons), then ones that need no terminal on any desktop.
QList<SystemInfoViewer> SystemInfoViewers(const QString& desktops);

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  /// The full path of a program found on the search path, or empty.
  using FindProgram = std::function<QString(const QString& name)>;
  /// Starts a program detached; false when it could not be started.
  using StartProgram = std::function<bool(const QString& path, const QStringList& arguments)>;

  explicit frmAbout(QWidget* parent = nullptr);

  /// Starts the first viewer found, or says that none is available.
  void StartSysInfo();
  /// Replaces how programs are found and started (tests).
  void SetProgramLaunch(FindProgram find, StartProgram start);

  /// Shows the picture of frame n, sets the timer to the frame's time and moves to the next.
  void AnimationStep();
  [[nodiscard]] int FrameCounter() const { return frame_; }
  void SetFrameCounter(int n) { frame_ = n; }
  /// The picture index shown now.
  [[nodiscard]] int ShownPicture() const { return shown_; }

  QLabel* lblTitle = nullptr;
  QLabel* lblVersion = nullptr;
  QLabel* picIcon = nullptr;
  std::array<QLabel*, 2> picAnimation{};
  QTimer* tmrAnimation = nullptr;
  QWidget* picComments1 = nullptr;
  QWidget* picComments = nullptr;
  QLabel* lblDescription = nullptr;
  QScrollBar* vscComments = nullptr;
  QLabel* lblThanks = nullptr;
  QPushButton* cmdSysInfo = nullptr;
  QPushButton* cmdOK = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();
  QWidget* BuildComments();
  void FitComments();
  int frame_ = 1;
  int shown_ = 0;
  FindProgram find_;
  StartProgram start_;
};

}  // namespace zelvane

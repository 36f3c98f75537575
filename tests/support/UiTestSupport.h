#pragma once
// What the window tests share: settings kept in a throw-away INI file, and a dialog host that
// answers file dialogs and message boxes from a queue and records what it was shown.

#include "ui/platform/DialogHost.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/Settings.h"

#include <QFontMetrics>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace zelvane::test {

/// Whether "i", "W" and "0" take the same width in `font`, as a fixed-pitch box needs. Asked
/// directly, since some monospace families do not report themselves as fixed pitch.
inline ::testing::AssertionResult EqualAdvances(const QFont& font) {
  const QFontMetrics metrics(font);
  const int i = metrics.horizontalAdvance(QLatin1Char('i'));
  const int w = metrics.horizontalAdvance(QLatin1Char('W'));
  const int zero = metrics.horizontalAdvance(QLatin1Char('0'));
  if (i > 0 && i == w && i == zero) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << font.family().toStdString() << ": i " << i << ", W " << w << ", 0 " << zero;
}

class IsolatedSettings {
 public:
  IsolatedSettings() { UseSettingsFile(Path()); }
  ~IsolatedSettings() { UseSettingsFile({}); }
  IsolatedSettings(const IsolatedSettings&) = delete;
  IsolatedSettings& operator=(const IsolatedSettings&) = delete;

  [[nodiscard]] QString Path() const { return dir_.filePath(QStringLiteral("settings.ini")); }
  [[nodiscard]] QString Folder() const { return dir_.path(); }
  /// Every key present, as "Section/Key".
  [[nodiscard]] QStringList Keys() const {
    return QSettings(Path(), QSettings::IniFormat).allKeys();
  }

 private:
  QTemporaryDir dir_;
};

struct FileAnswer {
  bool confirm = false;  // false: the user cancels
  QString path;
  int filterIndex = 1;
};

struct SeenFileDialog {
  FileDialogMode mode;
  FileDialog dialog;  // as it was when shown
};

class FakeDialogHost : public IDialogHost {
 public:
  FakeDialogHost() { SetDialogHost(this); }
  ~FakeDialogHost() override { SetDialogHost(nullptr); }
  FakeDialogHost(const FakeDialogHost&) = delete;
  FakeDialogHost& operator=(const FakeDialogHost&) = delete;

  bool RunFileDialog(FileDialog& dialog, FileDialogMode mode) override {
    fileDialogs.push_back({mode, dialog});
    if (fileAnswers.empty()) return false;
    const FileAnswer answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (answer.confirm) dialog.Accept(answer.path, answer.filterIndex);
    return answer.confirm;
  }

  MessageAnswer RunMessageBox(const MessageRequest& request) override {
    messages.push_back(request);
    if (whileShown) whileShown(request);
    if (messageAnswers.empty()) return MessageAnswer::OK;
    const MessageAnswer answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
  }

  std::deque<FileAnswer> fileAnswers;
  std::vector<SeenFileDialog> fileDialogs;
  std::deque<MessageAnswer> messageAnswers;
  /// Runs while a message box is open, before it is answered: what happens meanwhile.
  std::function<void(const MessageRequest&)> whileShown;
  std::vector<MessageRequest> messages;
};

}  // namespace zelvane::test

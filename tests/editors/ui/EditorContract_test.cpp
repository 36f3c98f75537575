// The contract every editor window keeps, written once and run against each editor.
#include "editors/EditorWindows.h"
#include "editors/windows/frmS1.h"
#include "editors/windows/frmS2.h"
#include "editors/windows/frmS2Beta.h"
#include "editors/windows/frmS3.h"
#include "editors/windows/frmSK.h"
#include "savestates/windows/frmS123Save.h"
#include "savestates/windows/frmSKSave.h"
#include "tests/cli/CliRunner.h"
#include "tests/editors/ui/EditorTestSupport.h"
#include "tests/support/RomImages.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

using test::ReadFile;
using test::WriteFile;

// One editor under the contract: `create` makes a fresh window, which the fixture adopts into the
// main window; `file` builds bytes that editor loads without error; `closeAnswers` are queued for
// the message boxes raised when Exit is pressed after edits.
struct EditorCase {
  const char* name;
  std::function<EditorWindow*()> create;
  std::function<Bytes()> file;
  std::vector<std::string> cliFlags;  // how zelvane-cli is told the file's kind
  /// What the user answers when closing after edits asks (a window with a close guard).
  std::vector<MessageAnswer> closeAnswers = {};
};

// Lets googletest print a parameter by its name in failure messages instead of dumping the
// struct's bytes.
std::ostream& operator<<(std::ostream& out, const EditorCase& c) {
  return out << c.name;
}

// Members are built in declaration order, so `folder_` exists before `path_` asks it for a path;
// moving `path_` above `folder_` would read an unbuilt folder.
class EditorContract : public ::testing::TestWithParam<EditorCase> {
 protected:
  EditorContract() : path_(QString::fromStdString(folder_.Path("edited.bin"))) { main_.show(); }

  // Writes the bytes to the scratch path and keeps them in `original_` for later byte comparisons,
  // then adds the window to `main_` before loading, so the status line the tests read on `main_`
  // reflects this load.
  EditorWindow& Open(const Bytes& bytes) {
    WriteFile(path_.toStdString(), bytes);
    original_ = bytes;
    window_ = GetParam().create();
    main_.AddChildWindow(window_);
    window_->SetFilePath(path_);
    window_->ProcessRom();
    return *window_;
  }
  Bytes Saved() const { return ReadFile(path_.toStdString()); }
  // Every byte a save may change: the declared fields and the fixed patches.
  std::vector<bool> Declared() const {
    // Marks each byte a save may touch: a field at offset 0x10 of width 2 marks 0x10 and 0x11.
    // Every field and patch must lie inside `original_`, which `std::fill_n` does not check.
    std::vector<bool> declared(original_.size(), false);
    const EditorLayout& layout = window_->Model().Layout();
    for (const FieldSpec& field : layout.fields) {
      std::fill_n(declared.begin() + field.offset, field.width, true);
    }
    for (const FixedPatch& patch : layout.patches) {
      std::fill_n(declared.begin() + patch.offset, patch.bytes.size(), true);
    }
    return declared;
  }

  test::IsolatedSettings settings_;
  test::FakeDialogHost host_;
  test::FakeMainWindow main_;
  test::TempFolder folder_;
  QString path_;
  Bytes original_;
  EditorWindow* window_ = nullptr;
};

TEST_P(EditorContract, LoadShowsWhatAFreshModelReads) {
  EditorWindow& window = Open(GetParam().file());
  // A second model over the window's own layout: the shared pointer's deleter does nothing,
  // because the layout belongs to the window's model and must not be freed here.
  EditorModel fresh(std::shared_ptr<const EditorLayout>(&window.Model().Layout(), [](auto*) {}),
                    EditorValues(window.Model().Layout().fields.size()));
  ASSERT_TRUE(fresh.Load(path_.toStdString()).ok());
  for (std::size_t i = 0; i < fresh.Layout().fields.size(); ++i) {
    const FieldSpec& field = fresh.Layout().fields[i];
    // Each control must show what the codec makes of the independently loaded value, so a control
    // bound to the wrong offset or codec shows up by field name.
    EXPECT_EQ(test::Shown(test::Control(window, field.name)),
              QString::fromLatin1(field.codec->Show(fresh.Values().Value(i))))
        << field.name;
  }
  EXPECT_TRUE(test::StatusText(main_).isEmpty()) << test::StatusText(main_).toStdString();
}

TEST_P(EditorContract, CommandLineFieldsAgreeWithTheWindow) {
  // Runs `fields <path>` plus the case's flags and expects one line per field in layout order,
  // name, tab, shown value, each ending in a newline, e.g. "a\t1\nb\t0\n" for two fields.
  EditorWindow& window = Open(GetParam().file());
  std::vector<std::string> args = {"fields", path_.toStdString()};
  args.insert(args.end(), GetParam().cliFlags.begin(), GetParam().cliFlags.end());
  const test::CliResult result = test::RunCli(args);
  ASSERT_EQ(result.status, 0) << result.err;
  QStringList expected;
  for (const FieldSpec& field : window.Model().Layout().fields) {
    expected << QString::fromStdString(field.name) + QLatin1Char('\t') +
                    test::Shown(test::Control(window, field.name));
  }
  EXPECT_EQ(QString::fromUtf8(result.out), expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

TEST_P(EditorContract, SaveWithoutEditsChangesOnlyTheFixedPatches) {
  EditorWindow& window = Open(GetParam().file());
  test::Press(window, QStringLiteral("Save"));
  // The expected file is the original with each patch's bytes written at its offset; any other
  // changed byte fails the comparison.
  Bytes expected = original_;
  for (const FixedPatch& patch : window.Model().Layout().patches) {
    std::copy(patch.bytes.begin(), patch.bytes.end(), expected.begin() + patch.offset);
  }
  EXPECT_EQ(Saved(), expected);
}

TEST_P(EditorContract, OpenAfterEditsRestoresEveryControl) {
  EditorWindow& window = Open(GetParam().file());
  const auto loaded = test::Snapshot(window);
  test::EditEveryControl(window);
  // Without this check a window whose edits did nothing would pass the restore check trivially.
  ASSERT_NE(test::Snapshot(window), loaded);
  test::Press(window, QStringLiteral("Open"));
  EXPECT_EQ(test::Snapshot(window), loaded);
  EXPECT_EQ(Saved(), original_);
}

TEST_P(EditorContract, ExitWritesNothingAndCloses) {
  EditorWindow& window = Open(GetParam().file());
  test::EditEveryControl(window);
  QPointer<EditorWindow> alive(&window);
  // With delete-on-close, flushing deferred deletes lets the guarded pointer turn null if the
  // window was destroyed; a window that is only hidden passes too.
  window.setAttribute(Qt::WA_DeleteOnClose);
  // Answers are queued before the press because the close guard asks during it.
  for (const MessageAnswer answer : GetParam().closeAnswers) host_.messageAnswers.push_back(answer);
  test::Press(window, QStringLiteral("Exit"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull() || !alive->isVisible());
  EXPECT_EQ(Saved(), original_);
}

TEST_P(EditorContract, SavedChangesLieInsideTheDeclaredFields) {
  EditorWindow& window = Open(GetParam().file());
  test::EditEveryControl(window);
  test::Press(window, QStringLiteral("Save"));
  const Bytes saved = Saved();
  ASSERT_EQ(saved.size(), original_.size()) << "a save never changes a file's length";
  const std::vector<bool> declared = Declared();
  // Counts changed bytes so that a save writing nothing, which would keep every byte inside the
  // mask, still fails below.
  std::size_t changed = 0;
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (saved[i] == original_[i]) continue;
    ++changed;
    EXPECT_TRUE(declared[i]) << "byte 0x" << std::hex << i << " lies outside every field";
  }
  EXPECT_GT(changed, 0u) << "the edits reached the file";
  // What the window shows after the save is what a reload shows.
  const auto afterSave = test::Snapshot(window);
  test::Press(window, QStringLiteral("Open"));
  EXPECT_EQ(test::Snapshot(window), afterSave);
}

TEST_P(EditorContract, ShortFileIsRefusedAtLoadAndLeftAsItWas) {
  Bytes file = GetParam().file();
  // Cutting the file to 0x200 bytes leaves it shorter than the editors' layouts, so the load must
  // fail with a "too short" error, and a later Save must not write the edited controls over it.
  file.resize(0x200);
  EditorWindow& window = Open(file);
  EXPECT_TRUE(test::StatusText(main_).startsWith(QStringLiteral("Error: ")))
      << test::StatusText(main_).toStdString();
  EXPECT_TRUE(test::StatusText(main_).contains(QStringLiteral("too short")))
      << test::StatusText(main_).toStdString();
  test::EditEveryControl(window);
  test::Press(window, QStringLiteral("Save"));
  EXPECT_EQ(Saved(), file);
  EXPECT_TRUE(window.isVisible()) << "the window stays open with its controls";
}

TEST_P(EditorContract, AFailedOpenShowsAMessageBoxAsAFailedSaveDoes) {
  EditorWindow& window = Open(GetParam().file());
  // The first load succeeds on the full file; only then is it replaced by the cut copy, so the
  // failure comes from pressing Open on a working window.
  Bytes cut = GetParam().file();
  cut.resize(0x200);
  WriteFile(path_.toStdString(), cut);
  // Drops any messages from the first load so exactly the reopen's box is counted.
  host_.messages.clear();
  test::Press(window, QStringLiteral("Open"));
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].title, window.windowTitle());
  EXPECT_EQ(host_.messages[0].icon, MessageIcon::Critical);
  EXPECT_EQ(host_.messages[0].buttons, MessageButtons::OK);
  EXPECT_TRUE(host_.messages[0].text.contains(QStringLiteral("too short")))
      << host_.messages[0].text.toStdString();
  EXPECT_TRUE(test::StatusText(main_).startsWith(QStringLiteral("Error: ")));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(Saved(), cut);
}

TEST_P(EditorContract, ReadOnlyFileIsViewedButNotSaved) {
  EditorWindow& window = Open(GetParam().file());
  // The file is made read-only after the first load; reopening must still read it, while the save
  // must leave it untouched and report "read-only" in one message.
  ASSERT_EQ(::chmod(path_.toLocal8Bit().constData(), 0444), 0);
  const auto loaded = test::Snapshot(window);
  test::Press(window, QStringLiteral("Open"));
  EXPECT_EQ(test::Snapshot(window), loaded) << "a read-only file still loads";
  test::EditEveryControl(window);
  test::Press(window, QStringLiteral("Save"));
  EXPECT_EQ(Saved(), original_);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_TRUE(host_.messages[0].text.contains(QStringLiteral("read-only")));
  EXPECT_TRUE(test::StatusText(main_).startsWith(QStringLiteral("Error: ")));
}

// Test names come from each case's name, so names must be unique and made of letters, digits and
// underscores; the savestate cases pass the same K-Gen flag to the window layout, the savestate
// builder and the command line's flag.
INSTANTIATE_TEST_SUITE_P(
    Editors, EditorContract,
    ::testing::Values(
        EditorCase{"frmS1", [] { return new frmS1; }, [] { return test::MakeSonic1Rom(); }, {}},
        EditorCase{"frmS2", [] { return new frmS2; }, [] { return test::MakeSonic2Rom(); }, {}},
        EditorCase{"frmS2Beta",
                   [] { return new frmS2Beta; },
                   [] { return test::MakeSonic2BetaRom(); },
                   {}},
        EditorCase{"frmS3",
                   [] { return new frmS3; },
                   [] { return test::MakeSonic3Rom(); },
                   {},
                   {MessageAnswer::No}},
        EditorCase{"frmSK", [] { return new frmSK; }, [] { return test::MakeKnucklesRom(); }, {}},
        EditorCase{"frmS123Save_Genecyst",
                   [] { return test::InLayout<frmS123Save>(false); },
                   [] { return test::MakeSavestate("init", false); },
                   {"--genecyst"}},
        EditorCase{"frmS123Save_KGen",
                   [] { return test::InLayout<frmS123Save>(true); },
                   [] { return test::MakeSavestate("init", true); },
                   {"--kgen"}},
        EditorCase{"frmSKSave_Genecyst",
                   [] { return test::InLayout<frmSKSave>(false); },
                   [] { return test::MakeSavestate("SM&K", false); },
                   {"--genecyst"}},
        EditorCase{"frmSKSave_KGen",
                   [] { return test::InLayout<frmSKSave>(true); },
                   [] { return test::MakeSavestate("SM&K", true); },
                   {"--kgen"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelvane

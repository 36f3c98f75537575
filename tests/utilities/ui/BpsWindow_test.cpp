// The patcher window with BPS patches: applying one, refusing a wrong ROM, creating one, and the
// command line opening the shared patcher with a .bps file.
#include "tests/utilities/ui/UtilityUiSupport.h"
#include "utilities/core/BpsCreate.h"
#include "utilities/windows/frmIPS.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zelvane::test {
namespace {

// The fixture builds a 0x1400-byte modified ROM, makes its BPS patch with the core `MakeBpsPatch`,
// writes all three files, and opens the patcher through the "IPS" key. The same window handles
// BPS.
class BpsWindow : public UtilityWindowTest {
 protected:
  BpsWindow() {
    modified[0x10] ^= 0xFF;
    // The first 0x400 bytes of `rom` are appended, so the target is longer than the source.
    modified.insert(modified.end(), rom.begin(), rom.begin() + 0x400);
    WriteFile(Path("rom.bin"), rom);
    WriteFile(Path("mod.bin"), modified);
    SilentProgress quiet;
    EXPECT_TRUE(MakeBpsPatch(rom, modified, patch, quiet).ok());
    WriteFile(Path("hack.bps"), patch);
    window = Press<frmIPS>("IPS");
  }
  // Fills both boxes, queues one accepted Save answer naming out.bin, clicks Patch, then waits for
  // the task to finish.
  void Apply(const std::string& romName) {
    window->txtROM->setText(QPath(romName));
    window->txtIPS->setText(QPath("hack.bps"));
    host.fileAnswers = {{true, QPath("out.bin")}};
    window->cmdPatch->click();
    Finish(*window);
  }
  const Bytes rom = Pattern(0x1000, 3);
  Bytes modified = rom;
  Bytes patch;
  frmIPS* window = nullptr;
};

TEST_F(BpsWindow, AppliesABpsPatchChosenLikeAnIpsOne) {
  Apply("rom.bin");
  EXPECT_EQ(ReadFile(Path("out.bin")), modified);
  // The patched copy goes to out.bin; rom.bin must stay as it was.
  EXPECT_EQ(ReadFile(Path("rom.bin")), rom);
  EXPECT_EQ(StatusText(), QStringLiteral("ROM Patched."));
  EXPECT_TRUE(ProgressAtRest());
  EXPECT_TRUE(window->cmdPatch->isEnabled());
}

TEST_F(BpsWindow, AWrongRomIsRefusedWithBothChecksumsAndNothingWritten) {
  // One flipped bit at 0x800 keeps the size the same but changes the CRC32, so only the checksum
  // check can refuse it.
  Bytes other = rom;
  other[0x800] ^= 1;
  WriteFile(Path("other.bin"), other);
  Apply("other.bin");
  EXPECT_TRUE(StatusText().startsWith(
      QStringLiteral("Error: the patch is for another ROM: it expects CRC32 ")))
      << StatusText().toStdString();
  EXPECT_FALSE(std::filesystem::exists(Path("out.bin")));
}

TEST_F(BpsWindow, CreateWritesBpsByTheNamesExtensionOrTheFilterChosen) {
  window->optMode[1]->click();
  window->txtROM->setText(QPath("rom.bin"));
  window->txtModified->setText(QPath("mod.bin"));
  // Each answer gives a name and a filter index. "new.BPS" with filter 1 (IPS) still comes out as
  // BPS, so the name's extension wins, whatever its case. "plain" has no extension, so filter 2
  // (BPS) decides. "x.ips" with filter 2 comes out as IPS.
  host.fileAnswers = {
      {true, QPath("new.BPS"), 1}, {true, QPath("plain"), 2}, {true, QPath("x.ips"), 2}};
  for (int i = 0; i < 3; ++i) {
    window->cmdPatch->click();
    Finish(*window);
  }
  EXPECT_EQ(host.fileDialogs[0].dialog.Filter,
            QStringLiteral("IPS Patches (*.IPS)|*.IPS|BPS Patches (*.BPS)|*.BPS"));
  // The status reads "IPS Patch created." even after BPS files are written.
  EXPECT_EQ(StatusText(), QStringLiteral("IPS Patch created."));
  EXPECT_EQ(ReadFile(Path("new.BPS")), patch);
  EXPECT_EQ(ReadFile(Path("plain")), patch);
  const Bytes ips = ReadFile(Path("x.ips"));
  ASSERT_GE(ips.size(), 5u);
  // An IPS patch begins with the five bytes "PATCH".
  EXPECT_EQ(Bytes(ips.begin(), ips.begin() + 5), (Bytes{'P', 'A', 'T', 'C', 'H'}));
}

// Creating a patch from a large ROM: the bar moves while the original is sorted (its first two
// thirds) and while the modified ROM is walked, and Stop in either leaves nothing behind.
TEST_F(BpsWindow, StopWorksWhileSortingAndWhileWalking) {
  // The file is 8 MiB, with a zero every 64 KiB. The changed copy flips a byte every 32 KiB from
  // 0x800, so the modified ROM has many differences to walk.
  Bytes large = Pattern(8 << 20, 4);
  for (std::size_t at = 0; at < large.size(); at += 0x10000) large[at] = 0;
  Bytes changed = large;
  for (std::size_t at = 0x800; at < changed.size(); at += 0x8000) changed[at] ^= 0x33;
  WriteFile(Path("large.bin"), large);
  WriteFile(Path("changed.bin"), changed);
  // Progress values below two thirds of the size belong to sorting, and values at or above it to
  // walking.
  const auto walking = static_cast<std::int64_t>(changed.size() * 2 / 3);
  for (const bool inTheWalk : {false, true}) {
    ToolTask& task = window->Task();
    Gate gate;
    // `held` records the progress value at which the worker stopped, for the main thread to check.
    std::atomic<std::int64_t> held{0};
    ASSERT_TRUE(task.Start([&](ProgressReporter& progress) {
      // Held at the first report of the phase wanted, until Stop is asked for.
      struct Held final : ProgressReporter {
        ProgressReporter& to;
        ToolTask& task;
        Gate& gate;
        std::atomic<std::int64_t>& held;
        bool walk;
        std::int64_t from;
        Held(ProgressReporter& t, ToolTask& k, Gate& g, std::atomic<std::int64_t>& h, bool w,
             std::int64_t f)
            : to(t), task(k), gate(g), held(h), walk(w), from(f) {}
        void SetStatusText(const std::string& text) override { to.SetStatusText(text); }
        void SetProgressRange(std::int64_t a, std::int64_t b) override {
          to.SetProgressRange(a, b);
        }
        void SetProgressValue(std::int64_t value) override {
          // 0 is skipped because it is the reset at the start of a phase. `(value >= from) ==
          // walk` accepts a sorting value when `walk` is false and a walking value when it is
          // true. Only the first match holds the worker.
          if (value != 0 && !gate.reached && (value >= from) == walk) {
            held = value;
            gate.reached = true;
            while (!task.StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
          to.SetProgressValue(value);
        }
      } gated(progress, task, gate, held, inTheWalk, walking);
      return CreateBpsPatch(Path("large.bin"), Path("changed.bin"), Path("new.bps"), gated);
    }));
    // Blocks until the worker has reached its hold point.
    gate.WaitUntilReached();
    // The held value confirms the worker stopped in the phase this pass wanted.
    EXPECT_EQ(held >= walking, inTheWalk) << held;
    // Answers Yes to the stop confirmation that `ConfirmStop` asks.
    host.messageAnswers = {MessageAnswer::Yes};
    EXPECT_TRUE(window->Task().ConfirmStop(QStringLiteral("IPS Patcher")));
    EXPECT_EQ(StatusText(), QStringLiteral("Stopped; nothing was written."));
    EXPECT_TRUE(ProgressAtRest());
    EXPECT_FALSE(std::filesystem::exists(Path("new.bps")));
  }
  // After both stops, only the fixture's files and the two inputs remain: no partial patch and no
  // temporary file.
  EXPECT_EQ(folder.Names(),
            (std::set<std::string>{"changed.bin", "hack.bps", "large.bin", "mod.bin", "rom.bin"}));
}

// The window is put in Create mode first, so the command must switch the shared patcher back to
// Apply.
TEST_F(BpsWindow, ABpsFileOnTheCommandLineOpensThePatcherWithIt) {
  window->optMode[1]->click();
  const FileCommand* command = FileCommandFor(QStringLiteral("BPS"));
  ASSERT_NE(command, nullptr);
  (*command)(main, QStringLiteral("/roms/hack.bps"));
  auto* shared = Active<frmIPS>();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->txtIPS->text(), QStringLiteral("/roms/hack.bps"));
  EXPECT_EQ(shared->CurrentMode(), frmIPS::Mode::Apply);
}

}  // namespace
}  // namespace zelvane::test

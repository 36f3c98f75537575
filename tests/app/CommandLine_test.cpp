/*
 * Checks that a single command line is sorted into an action by its ending, and that a list of
 * arguments is planned into actions. The first test runs a table of lines against the kind and
 * path each should give; the second feeds argument lists together with a predicate saying which
 * files exist.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

using Kind = CommandLineKind;

// From the table: case does not matter, surrounding quotes are stripped from the path, .gs0 and
// .GS9 are Genecyst states but .gsx is not, .state and .STATE7 are other emulators' states but
// .state12 and .state.auto are not, and "cabin" counts as a ROM because its last three letters are
// bin. An empty line gives Nothing with an empty path.
TEST(ParseCommandLine, LastThreeCharactersDecideInAnyCase) {
  struct Case {
    QString line;
    Kind kind;
    QString path;
  };
  const Case cases[] = {
      {QStringLiteral("/roms/s1.bin"), Kind::Rom, QStringLiteral("/roms/s1.bin")},
      {QStringLiteral("/roms/S1.BiN"), Kind::Rom, QStringLiteral("/roms/S1.BiN")},
      {QStringLiteral("\"/my roms/s1.bin\""), Kind::Rom, QStringLiteral("/my roms/s1.bin")},
      {QStringLiteral("/my roms/s1.bin"), Kind::Rom, QStringLiteral("/my roms/s1.bin")},
      {QStringLiteral("/roms/s1.gen"), Kind::Rom, QStringLiteral("/roms/s1.gen")},
      {QStringLiteral("/roms/s1.MD"), Kind::Rom, QStringLiteral("/roms/s1.MD")},
      {QStringLiteral("/roms/copy.smd"), Kind::Smd, QStringLiteral("/roms/copy.smd")},
      {QStringLiteral("/roms/fix.Ips"), Kind::Ips, QStringLiteral("/roms/fix.Ips")},
      {QStringLiteral("/roms/hack.bps"), Kind::Bps, QStringLiteral("/roms/hack.bps")},
      {QStringLiteral("/states/s2.gs0"), Kind::GenecystState, QStringLiteral("/states/s2.gs0")},
      {QStringLiteral("/states/s2.GS9"), Kind::GenecystState, QStringLiteral("/states/s2.GS9")},
      {QStringLiteral("/states/s2.ks3"), Kind::KGenState, QStringLiteral("/states/s2.ks3")},
      {QStringLiteral("/states/s2.gsx"), Kind::Nothing, QString()},
      {QStringLiteral("/states/quicksave.state"), Kind::OtherEmulatorState,
       QStringLiteral("/states/quicksave.state")},
      {QStringLiteral("/states/S3.STATE7"), Kind::OtherEmulatorState,
       QStringLiteral("/states/S3.STATE7")},
      {QStringLiteral("/states/s3.state12"), Kind::Nothing, QString()},
      {QStringLiteral("/states/s3.state.auto"), Kind::Nothing, QString()},
      {QStringLiteral("/states/estate"), Kind::Nothing, QString()},
      {QStringLiteral("/notes/readme.md.txt"), Kind::Nothing, QString()},
      {QStringLiteral("/roms/cabin"), Kind::Rom, QStringLiteral("/roms/cabin")},  // last three: BIN
      {QString(), Kind::Nothing, QString()},
  };
  for (const Case& c : cases) {
    const CommandLineAction action = ParseCommandLine(c.line);
    // The line goes into the failure message so a failing row can be found.
    EXPECT_EQ(action.kind, c.kind) << c.line.toStdString();
    EXPECT_EQ(action.path, c.path) << c.line.toStdString();
  }
}

TEST(PlanCommandLine, JoinsArgumentsUnlessTheyNameSeveralFiles) {
  // Builds a predicate that says a path exists only when it is in files.
  const auto existing = [](const QStringList& files) {
    return [files](const QString& path) { return files.contains(path); };
  };
  const QStringList spaced = {QStringLiteral("/my"), QStringLiteral("roms/s1.bin")};
  // Two words joined by a space make the existing file /my roms/s1.bin, so they form one action.
  EXPECT_EQ(PlanCommandLine(spaced, existing({QStringLiteral("/my roms/s1.bin")})),
            (QList<CommandLineAction>{{Kind::Rom, QStringLiteral("/my roms/s1.bin")}}));

  const QStringList two = {QStringLiteral("/a.bin"), QStringLiteral("/b.smd")};
  // When every argument names an existing file, each becomes an action of its own, in order.
  EXPECT_EQ(PlanCommandLine(two, existing(two)),
            (QList<CommandLineAction>{{Kind::Rom, QStringLiteral("/a.bin")},
                                      {Kind::Smd, QStringLiteral("/b.smd")}}));
  // No arguments plan no actions.
  EXPECT_TRUE(PlanCommandLine({}, existing({})).isEmpty());
  // One argument is one command line, whether or not the file is there.
  EXPECT_EQ(PlanCommandLine({QStringLiteral("/gone.bin")}, existing({})),
            (QList<CommandLineAction>{{Kind::Rom, QStringLiteral("/gone.bin")}}));
}

}  // namespace
}  // namespace zelvane

/*
 * Turns the program's arguments into actions, each pairing a file kind, chosen from the end of the
 * name, with the path to open. PlanCommandLine first treats all arguments, joined with spaces, as
 * one name. It parses each argument alone only when that name does not exist. ParseCommandLine
 * tests the endings in a fixed order, and the first match wins.
 */
#include "app/CommandLine.h"

namespace zelvane {
namespace {

// Savestates are numbered slots: .GS0 to .GS9 and .KS0 to .KS9.
bool IsStateSlot(const QString& upper, QLatin1String prefix) {
  // The tail must be the three-character prefix plus one ASCII digit: "GAME.GS3" gives ".GS3" and
  // matches, while a non-ASCII digit that isDigit accepts does not.
  if (upper.size() < 4) return false;
  const QString tail = upper.right(4);
  return tail.startsWith(prefix) && tail.at(3).isDigit() && tail.at(3).unicode() < 0x80;
}

// BlastEm's and RetroArch's slots: .state, .state1 and so on.
bool IsEmulatorStateSlot(const QString& upper) {
  if (upper.endsWith(QLatin1String(".STATE"))) return true;
  return upper.size() > 7 && upper.chopped(1).endsWith(QLatin1String(".STATE")) &&
         upper.back().isDigit() && upper.back().unicode() < 0x80;
}

}  // namespace

CommandLineAction ParseCommandLine(const QString& commandLine) {
  if (commandLine.isEmpty()) return {};
  QString file = commandLine;
  if (file.startsWith(QLatin1Char('"'))) file = file.mid(1, file.size() - 2);
  const QString upper = file.toUpper();
  const QString last3 = upper.right(3);
  CommandLineKind kind = CommandLineKind::Nothing;
  // BIN, SMD and IPS need no dot before them, so "GAMEBIN" is a ROM, whereas .GEN, .MD and .BPS
  // must follow a dot.
  if (last3 == QLatin1String("BIN") || upper.endsWith(QLatin1String(".GEN")) ||
      upper.endsWith(QLatin1String(".MD"))) {
    kind = CommandLineKind::Rom;
  } else if (last3 == QLatin1String("SMD")) {
    kind = CommandLineKind::Smd;
  } else if (last3 == QLatin1String("IPS")) {
    kind = CommandLineKind::Ips;
  } else if (upper.endsWith(QLatin1String(".BPS"))) {
    kind = CommandLineKind::Bps;
  } else if (IsStateSlot(upper, QLatin1String(".GS"))) {
    kind = CommandLineKind::GenecystState;
  } else if (IsStateSlot(upper, QLatin1String(".KS"))) {
    kind = CommandLineKind::KGenState;
  } else if (IsEmulatorStateSlot(upper)) {
    kind = CommandLineKind::OtherEmulatorState;
  }
  if (kind == CommandLineKind::Nothing) return {};
  return {kind, file};
}

QList<CommandLineAction> PlanCommandLine(const QStringList& arguments,
                                         const std::function<bool(const QString&)>& exists) {
  QList<CommandLineAction> actions;
  const QString joined = arguments.join(QLatin1Char(' '));
  const CommandLineAction whole = ParseCommandLine(joined);
  // With one argument or none, the joined text is always taken whole and exists is never called.
  // For example, ["a.bin", "b.ips"] joins to "a.bin b.ips", which parses as Ips but does not
  // exist, so a Rom action and an Ips action follow.
  if (arguments.size() <= 1 || exists(whole.path.isEmpty() ? joined : whole.path)) {
    if (whole.kind != CommandLineKind::Nothing) actions << whole;
    return actions;
  }
  for (const QString& argument : arguments) {
    const CommandLineAction one = ParseCommandLine(argument);
    if (one.kind != CommandLineKind::Nothing) actions << one;
  }
  return actions;
}

}  // namespace zelvane

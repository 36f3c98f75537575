#pragma once
// The command line: one file name, possibly in double quotes, whose last three characters decide
// what opens it. Several file arguments that do not name one file together open one by one.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zelvane {

enum class CommandLineKind {
  Nothing,
  Rom,
  Smd,
  Ips,
  Bps,
  GenecystState,
  KGenState,
  OtherEmulatorState  // ".state", ".state0"-".state9": BlastEm or RetroArch, by the first bytes
};

struct CommandLineAction {
  CommandLineKind kind = CommandLineKind::Nothing;
  QString path;
  bool operator==(const CommandLineAction&) const = default;
};

/// What one command-line text asks for.
CommandLineAction ParseCommandLine(const QString& commandLine);

/// The actions for the program's arguments: joined with spaces into one command line, unless that
/// names no existing file and there are several arguments, when each is a command line of its own.
QList<CommandLineAction> PlanCommandLine(const QStringList& arguments,
                                         const std::function<bool(const QString&)>& exists);

}  // namespace zelvane

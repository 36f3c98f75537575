#pragma once
// The sphere grid on the accessibility bus: a table of 32 x 32 cells, each named by what it holds,
// whose focused cell is the keyboard cursor. A screen reader can walk a stage row by row.

class QAccessibleInterface;
class QObject;
class QString;

namespace zelvane {

/// The factory Qt asks for a SphereGrid's interface; installed once by the first grid.
QAccessibleInterface* SphereGridAccessibleFactory(const QString& className, QObject* object);

}  // namespace zelvane

#pragma once
// Creates toolbar controls from the Tolvar component, found and loaded at run time by its class
// identity. The program never links the component, so a missing one costs the toolbar only.

#include <tolvar/Component.h>

#include <QString>
#include <QStringList>

class QWidget;

namespace zelvane {

/// The library's file names to look for in `folder`, versioned name first.
QStringList ToolbarLibraryFiles(const QString& folder);

/// Where the library of `clsid` may be, in search order: its registration record, the install's
/// library folder (<prefix>/lib/zelvane beside <prefix>/bin), then the program's own folder.
QStringList ToolbarLibraryCandidates(const QString& clsid);

/// Loads the first of `candidates` whose class factory gives a control of `clsid` for `parent`.
/// On failure returns null and, when `error` is given, sets it to a message naming the class
/// identity and each file tried with what was wrong with it.
tolvar::IToolbarControl* LoadComponentControl(const QString& clsid, const QStringList& candidates,
                                              QWidget* parent, QString* error);

/// A new toolbar control for `parent` (its widget is parent's child), or null with *error set.
tolvar::IToolbarControl* CreateToolbar(QWidget* parent, QString* error);

}  // namespace zelvane

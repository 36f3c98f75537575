// The program loads the toolbar component at run time and must not link it.
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList NeededLibraries(const QString& program) {
  QProcess readelf;
  readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), program});
  if (!readelf.waitForFinished(30000) || readelf.exitCode() != 0) return {};
  const QString out = QString::fromLocal8Bit(readelf.readAllStandardOutput());
  QStringList needed;
  static const QRegularExpression line(QStringLiteral(R"(\(NEEDED\)\s+Shared library: \[(.+)\])"));
  for (auto it = line.globalMatch(out); it.hasNext();) needed << it.next().captured(1);
  return needed;
}

TEST(LinkCheck, ZelvaneDoesNotLinkTheToolbarComponent) {
  const QStringList needed = NeededLibraries(QStringLiteral(ZELVANE_BIN_DIR "/zelvane"));
  // Reading worked: the program does link Qt's widgets.
  ASSERT_TRUE(needed.filter(QStringLiteral("Qt6Widgets")).size() == 1)
      << needed.join(u' ').toStdString();
  EXPECT_TRUE(needed.filter(QStringLiteral("tolvar"), Qt::CaseInsensitive).isEmpty())
      << needed.join(u' ').toStdString();
}

}  // namespace

// The accessibility registry is started ahead of the toolkit only when accessibility is on and its
// bus is running, each case on private buses of the test's own: a registry or bus launcher that
// the buses start leaves a mark file.
#include "ui/platform/AccessibilityRegistry.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace zelvane {
namespace {

// A bus of its own, whose one activatable service, when started, writes a mark file and leaves.
class PrivateBus {
 public:
  // Writes a service file whose Exec line writes into the mark file, and a bus config that listens
  // in a socket folder under `folder` and lets anything send, receive and own names. It then
  // starts dbus-daemon. With --print-address=1, the first line on standard output is the bus
  // address. If that line does not arrive within 5 s, the address stays empty, which the caller
  // checks.
  PrivateBus(const QString& folder, const QString& service, const QString& mark) {
    QDir().mkpath(folder + QStringLiteral("/services"));
    Write(folder + QStringLiteral("/services/") + service + QStringLiteral(".service"),
          QStringLiteral("[D-BUS Service]\nName=%1\nExec=/bin/sh -c 'echo started > %2'\n")
              .arg(service, mark));
    Write(folder + QStringLiteral("/bus.conf"),
          QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                         "<auth>EXTERNAL</auth><servicedir>%1/services</servicedir>"
                         "<policy context=\"default\"><allow send_destination=\"*\"/>"
                         "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>")
              .arg(folder));
    // --nofork keeps the daemon as this QProcess's own child, so the destructor's kill stops the
    // bus itself.
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                   QStringLiteral("--config-file=") + folder + QStringLiteral("/bus.conf")});
    if (daemon_.waitForReadyRead(5000)) address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  }
  // The daemon is killed and waited for, so no bus outlives its case.
  ~PrivateBus() {
    daemon_.kill();
    daemon_.waitForFinished();
  }
  [[nodiscard]] const QString& Address() const { return address_; }

 private:
  // If the file cannot be opened, nothing is written and no error is raised.
  static void Write(const QString& path, const QString& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
  }
  QProcess daemon_;
  QString address_;
};

// The accessibility bus's announcement on the session bus, as its launcher makes it.
class BusAnnouncement : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.a11y.Bus")
 public:
  BusAnnouncement(QObject* parent, QString address)
      : QDBusAbstractAdaptor(parent), address_(std::move(address)) {}
 public Q_SLOTS:
  // Answers with the private accessibility bus's address that was given at construction.
  QString GetAddress() { return address_; }

 private:
  QString address_;
};

// Serves IsEnabled and ScreenReaderEnabled as D-Bus properties of org.a11y.Status, read from the
// public fields that each case sets before the object is registered.
class Status : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.a11y.Status")
  Q_PROPERTY(bool IsEnabled MEMBER isEnabled)
  Q_PROPERTY(bool ScreenReaderEnabled MEMBER screenReader)
 public:
  explicit Status(QObject* parent) : QDBusAbstractAdaptor(parent) {}
  bool isEnabled = false;
  bool screenReader = false;
};

// busRunning decides whether the announcement is registered on the session bus. forcedOn sets
// QT_LINUX_ACCESSIBILITY_ALWAYS_ON to 1. registryStarted is the expected result.
struct Case {
  const char* what;
  bool busRunning;
  bool isEnabled;
  bool screenReader;
  bool forcedOn;
  bool registryStarted;
};

// Polls every 5 ms for up to 5 s and processes events in between, so this thread keeps serving
// D-Bus calls. It checks done() once more at the end, so a condition that becomes true at the
// deadline still counts.
bool WaitFor(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(5000);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  return done();
}

// Runs the starter against a fresh pair of buses; whether the registry and the bus launcher were
// started.
std::pair<bool, bool> Started(const Case& c) {
  // The temporary folder is declared first, so it is destroyed last. Both buses are therefore
  // stopped before the folder and their sockets are removed.
  QTemporaryDir folder;
  const QString registryMark = folder.filePath(QStringLiteral("registry"));
  const QString launcherMark = folder.filePath(QStringLiteral("launcher"));
  // If anything asked the session bus for org.a11y.Bus while no one owned that name, the bus would
  // activate it and leave launcherMark.
  PrivateBus a11y(folder.filePath(QStringLiteral("a11y")),
                  QStringLiteral("org.a11y.atspi.Registry"), registryMark);
  PrivateBus session(folder.filePath(QStringLiteral("session")), QStringLiteral("org.a11y.Bus"),
                     launcherMark);
  EXPECT_FALSE(a11y.Address().isEmpty() || session.Address().isEmpty()) << "dbus-daemon";
  // Each case gets its own connection names, so Qt's named connections do not carry over between
  // cases. The names are released by the disconnectFromBus calls below.
  const QString serving = QStringLiteral("launcher-%1").arg(QString::fromLatin1(c.what));
  const QString asking = QStringLiteral("program-%1").arg(QString::fromLatin1(c.what));
  {
    QDBusConnection launcher = QDBusConnection::connectToBus(session.Address(), serving);
    QObject bus;
    new BusAnnouncement(&bus, a11y.Address());
    auto* status = new Status(&bus);
    status->isEnabled = c.isEnabled;
    status->screenReader = c.screenReader;
    // When busRunning is false, org.a11y.Bus is left unowned and unregistered.
    if (c.busRunning) {
      EXPECT_TRUE(launcher.registerObject(QStringLiteral("/org/a11y/bus"), &bus));
      EXPECT_TRUE(launcher.registerService(QStringLiteral("org.a11y.Bus")));
    }
    const AccessibilityRegistryStarter starter(
        QDBusConnection::connectToBus(session.Address(), asking));
    // The announcement is served from this thread while the starter asks from its own.
    EXPECT_TRUE(WaitFor([&] { return starter.Finished(); })) << c.what;
    // The object is unregistered before `bus` is destroyed at the end of the block.
    launcher.unregisterObject(QStringLiteral("/org/a11y/bus"));
  }
  QDBusConnection::disconnectFromBus(asking);
  QDBusConnection::disconnectFromBus(serving);
  return {QFile::exists(registryMark), QFile::exists(launcherMark)};
}

TEST(AccessibilityRegistryStarter, StartsTheRegistryOnlyWhenAccessibilityIsOn) {
  const Case cases[] = {
      {"accessibility on", true, true, false, false, true},
      {"a screen reader on", true, false, true, false, true},
      {"accessibility off", true, false, false, false, false},
      {"off, but forced on for the toolkit", true, false, false, true, true},
      {"no accessibility bus running", false, true, true, false, false},
  };
  // The caller's value is saved and restored at the end. isNull tells an unset variable apart from
  // an empty one.
  const QByteArray forced = qgetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
  for (const Case& c : cases) {
    if (c.forcedOn) {
      qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    } else {
      qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    }
    const auto [registry, launcher] = Started(c);
    EXPECT_EQ(registry, c.registryStarted) << c.what;
    // In no case may the starter cause the session bus to activate the accessibility bus launcher.
    EXPECT_FALSE(launcher) << c.what << ": the accessibility bus was started from here";
  }
  if (forced.isNull()) {
    qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
  } else {
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", forced);
  }
}

}  // namespace
}  // namespace zelvane

#include "AccessibilityRegistry_test.moc"

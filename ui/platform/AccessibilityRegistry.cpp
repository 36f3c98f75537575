/*
 * Starts the AT-SPI registry on a background thread when the accessibility bus exists and
 * accessibility is turned on. StartRegistry asks the session bus whether the accessibility bus's
 * name has an owner, checks the environment override and the two status properties, and fetches
 * the bus address. It then opens a private connection under a unique name and asks that bus to
 * start the registry service. Each call blocks at most kTimeoutMs, and any failure or refusal
 * quietly ends the attempt. The constructors differ only in where the session connection comes
 * from, and the thread sets finished_ when it is done.
 */
#include "ui/platform/AccessibilityRegistry.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QUuid>

namespace zelvane {
namespace {

const QString kBusService = QStringLiteral("org.a11y.Bus");
const QString kBusPath = QStringLiteral("/org/a11y/bus");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
constexpr int kTimeoutMs = 1000;

// A call to the bus itself.
QDBusMessage BusCall(const QString& method) {
  return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                        QStringLiteral("/org/freedesktop/DBus"),
                                        QStringLiteral("org.freedesktop.DBus"), method);
}

bool StatusOn(QDBusConnection& session, const QString& property) {
  QDBusMessage get = QDBusMessage::createMethodCall(
      kBusService, kBusPath, QStringLiteral("org.freedesktop.DBus.Properties"),
      QStringLiteral("Get"));
  get << QStringLiteral("org.a11y.Status") << property;
  const QDBusReply<QDBusVariant> reply = session.call(get, QDBus::Block, kTimeoutMs);
  // An invalid reply, as on a timeout or an unknown property, counts as off.
  return reply.isValid() && reply.value().variant().toBool();
}

// As the toolkit decides whether to speak to the bus at all.
bool AccessibilityOn(QDBusConnection& session) {
  return qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") ||
         StatusOn(session, QStringLiteral("ScreenReaderEnabled")) ||
         StatusOn(session, QStringLiteral("IsEnabled"));
}

QString AccessibilityBusAddress(QDBusConnection& session) {
  const QDBusReply<QString> reply =
      session.call(QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService,
                                                  QStringLiteral("GetAddress")),
                   QDBus::Block, kTimeoutMs);
  return reply.isValid() ? reply.value() : QString();
}

void StartRegistry(QDBusConnection session) {
  if (!session.isConnected()) return;
  QDBusMessage owned = BusCall(QStringLiteral("NameHasOwner"));
  owned << kBusService;
  const QDBusReply<bool> announced = session.call(owned, QDBus::Block, kTimeoutMs);
  // With no owner of the bus name there is no accessibility bus to reach, so nothing further is
  // asked.
  if (!announced.isValid() || !announced.value() || !AccessibilityOn(session)) return;
  const QString address = AccessibilityBusAddress(session);
  if (address.isEmpty()) return;
  // A fresh UUID in the name keeps this named connection from colliding with any other named
  // connection in the process.
  const QString name = QStringLiteral("zelvane-registry-") + QUuid::createUuid().toString();
  {
    QDBusConnection bus = QDBusConnection::connectToBus(address, name);
    QDBusMessage start = BusCall(QStringLiteral("StartServiceByName"));
    // 0u is the flags argument that StartServiceByName takes.
    start << kRegistry << 0u;
    // The answer comes once the registry is up, or the bus gives up on it: either way nothing
    // more is to be done.
    if (bus.isConnected()) bus.call(start, QDBus::Block, kTimeoutMs);
  }
  // The inner scope ends the connection object before the named connection is released here.
  QDBusConnection::disconnectFromBus(name);
}

}  // namespace

AccessibilityRegistryStarter::AccessibilityRegistryStarter()
    : AccessibilityRegistryStarter([] { return QDBusConnection::sessionBus(); }) {}

AccessibilityRegistryStarter::AccessibilityRegistryStarter(QDBusConnection session)
    : AccessibilityRegistryStarter([session] { return session; }) {}

AccessibilityRegistryStarter::AccessibilityRegistryStarter(std::function<QDBusConnection()> session)
    : thread_([this, session = std::move(session)] {
        // session() runs on the new thread, so every bus call here stays off the constructing
        // thread.
        StartRegistry(session());
        finished_ = true;
      }) {}

}  // namespace zelvane

/*
 * Talks to desktop services over D-Bus to keep the machine awake, show progress on the program's
 * launcher entry and send notifications. StayAwake tries three services in turn and stops at the
 * first that grants the request. Each leaves its own kind of handle in a member, and AllowSleep
 * gives back whichever is held, so the members tell what is still to be released. Requests whose
 * answer matters wait for it through Call; releases, launcher updates and notifications are sent
 * without waiting.
 */
#include "desktop_peer.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QWidget>

namespace kit::qt {

namespace {

// A desktop service that does not answer soon is taken as absent: the run does not wait on it.
constexpr int kReplyMilliseconds = 2000;

// The portal's and the session manager's flags: no suspending, no idle sleep.
constexpr uint kSuspendAndIdle = 4 | 8;

// A missing bus yields an error message instead of a null result, so callers need only the one
// test in Answered.
QDBusMessage Call(const QDBusConnection& bus, const QDBusMessage& call) {
  if (!bus.isConnected()) return QDBusMessage::createError(QDBusError::Disconnected, "");
  return bus.call(call, QDBus::Block, kReplyMilliseconds);
}

// An error, a timeout and a reply without arguments all count as no answer, so the callers may
// take the first argument without checking again.
bool Answered(const QDBusMessage& reply) {
  return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
}

// The desktop file the window belongs to, by which docks find the program's icon.
QString ApplicationUri() {
  QString name = QGuiApplication::desktopFileName();
  if (name.isEmpty()) name = QStringLiteral("plyweld");
  return QStringLiteral("application://") + name + QStringLiteral(".desktop");
}

}  // namespace

// Gives back an inhibition that is still held, so that it does not outlast the peer.
DesktopPeer::~DesktopPeer() {
  AllowSleep();
}

bool DesktopPeer::InhibitByPortal(const QString& reason) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.portal.Desktop"),
      QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
  call << QString() << kSuspendAndIdle << QVariantMap{{QStringLiteral("reason"), reason}};
  const QDBusMessage reply = Call(QDBusConnection::sessionBus(), call);
  if (!Answered(reply)) return false;
  // The path names the request object on which AllowSleep later calls Close. A first argument of
  // another type gives an empty path, which counts as a refusal and lets the next service be
  // tried.
  portalRequest_ = reply.arguments().first().value<QDBusObjectPath>().path();
  return !portalRequest_.isEmpty();
}

bool DesktopPeer::InhibitByLogin(const QString& reason) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
      QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
  call << QStringLiteral("sleep:idle") << QStringLiteral("Plyweld") << reason
       << QStringLiteral("block");
  const QDBusMessage reply = Call(QDBusConnection::systemBus(), call);
  if (!Answered(reply)) return false;
  // The inhibition lasts as long as this descriptor stays open, so it has to be kept in the member
  // and not in a local.
  loginLock_ = reply.arguments().first().value<QDBusUnixFileDescriptor>();
  return loginLock_.isValid();
}

bool DesktopPeer::InhibitBySessionManager(const QString& reason) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.gnome.SessionManager"), QStringLiteral("/org/gnome/SessionManager"),
      QStringLiteral("org.gnome.SessionManager"), QStringLiteral("Inhibit"));
  // QtDBus derives the D-Bus type of each argument from its C++ type, so the 0 must stay unsigned.
  call << QStringLiteral("plyweld") << 0u << reason << kSuspendAndIdle;
  const QDBusMessage reply = Call(QDBusConnection::sessionBus(), call);
  if (!Answered(reply)) return false;
  sessionCookie_ = reply.arguments().first().toUInt();
  // Zero stands for no cookie, here and in AllowSleep.
  return sessionCookie_ != 0;
}

void DesktopPeer::StayAwake(const std::string& text) {
  // An earlier inhibition is released first; otherwise its handle would be overwritten and could
  // no longer be given back.
  AllowSleep();
  const QString reason = QString::fromStdString(text);
  // The short-circuit keeps a later service from being asked once an earlier one has agreed. With
  // each reply limited to two seconds, three silent services hold the caller for about six. If
  // none agrees, no handle is held and the caller is not told.
  if (!InhibitByPortal(reason) && !InhibitByLogin(reason)) InhibitBySessionManager(reason);
}

void DesktopPeer::AllowSleep() {
  if (!portalRequest_.isEmpty()) {
    QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.portal.Desktop"), portalRequest_,
            QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close")),
        QDBus::NoBlock);
    // Forgetting each handle once it is given back makes a second AllowSleep do nothing.
    portalRequest_.clear();
  }
  // logind ends the inhibition when its descriptor is closed.
  loginLock_ = QDBusUnixFileDescriptor();
  if (sessionCookie_ != 0) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.SessionManager"), QStringLiteral("/org/gnome/SessionManager"),
        QStringLiteral("org.gnome.SessionManager"), QStringLiteral("Uninhibit"));
    call << sessionCookie_;
    QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
    sessionCookie_ = 0;
  }
}

// Sends a broadcast signal, which needs no listener and brings no reply. Just the properties
// passed in are sent, so each caller names those it wants to change.
void DesktopPeer::UpdateLauncher(const QVariantMap& properties) {
  QDBusMessage signal = QDBusMessage::createSignal(
      QStringLiteral("/org/plyweld/LauncherEntry"),
      QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
  signal << ApplicationUri() << properties;
  QDBusConnection::sessionBus().send(signal);
}

void DesktopPeer::ShowProgress(int percent) {
  // The entry takes a fraction: 45 becomes 0.45, where dividing by a whole 100 would give 0.
  UpdateLauncher(
      {{QStringLiteral("progress"), percent / 100.0}, {QStringLiteral("progress-visible"), true}});
}

void DesktopPeer::ShowTrouble() {
  UpdateLauncher({{QStringLiteral("urgent"), true}});
}

void DesktopPeer::HideProgress() {
  // Takes back the urgent mark of ShowTrouble together with the bar.
  UpdateLauncher({{QStringLiteral("progress-visible"), false}, {QStringLiteral("urgent"), false}});
}

bool DesktopPeer::WindowActive() {
  // Qt gives null here when none of the program's own windows has the focus.
  return QApplication::activeWindow() != nullptr;
}

void DesktopPeer::Notify(const std::string& title, const std::string& text) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"),
      QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  const QString desktopEntry = QGuiApplication::desktopFileName();
  // The title serves both as application name and as summary. The 0 replaces no earlier
  // notification, and the -1 leaves the time on screen to the server.
  call << QString::fromStdString(title) << 0u << desktopEntry << QString::fromStdString(title)
       << QString::fromStdString(text) << QStringList()
       << QVariantMap{{QStringLiteral("desktop-entry"), desktopEntry}} << -1;
  QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
}

}  // namespace kit::qt

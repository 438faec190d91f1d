/*
 * Turns desktop requests into D-Bus messages on the session bus, sent without waiting for a reply.
 * Progress goes out as a broadcast signal, a notification as a method call. Staying awake is
 * delegated to a SleepInhibition object, of which at most one is current: a new request ends the
 * previous one first.
 */
#include "desktop_peer.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QWidget>

namespace kit::qt {

namespace {

// The desktop file the window belongs to, by which docks find the program's icon.
QString ApplicationUri() {
  QString name = QGuiApplication::desktopFileName();
  if (name.isEmpty()) name = QStringLiteral("plyweld");
  return QStringLiteral("application://") + name + QStringLiteral(".desktop");
}

}  // namespace

DesktopPeer::~DesktopPeer() {
  // Runs before the members go, while the current hold still exists to be ended.
  AllowSleep();
}

void DesktopPeer::StayAwake(const std::string& reason) {
  // Must come before the pointer is overwritten, or the earlier hold could no longer be ended from
  // here.
  AllowSleep();
  // Owned by inhibitions_, and by itself once it has ended.
  inhibition_ = new SleepInhibition(QString::fromStdString(reason), &inhibitions_);
}

void DesktopPeer::AllowSleep() {
  // The QPointer turns null by itself if the hold has already been deleted.
  if (inhibition_ != nullptr) inhibition_->End();
  inhibition_ = nullptr;
}

void DesktopPeer::UpdateLauncher(const QVariantMap& properties) {
  QDBusMessage signal = QDBusMessage::createSignal(
      QStringLiteral("/org/plyweld/LauncherEntry"),
      QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
  signal << ApplicationUri() << properties;
  QDBusConnection::sessionBus().send(signal);
}

void DesktopPeer::ShowProgress(int percent, bool troubled) {
  // The division is in floating point: 25 percent is sent as 0.25.
  UpdateLauncher({{QStringLiteral("progress"), percent / 100.0},
                  {QStringLiteral("progress-visible"), true},
                  {QStringLiteral("urgent"), troubled}});
}

void DesktopPeer::HideProgress() {
  UpdateLauncher({{QStringLiteral("progress-visible"), false}, {QStringLiteral("urgent"), false}});
}

bool DesktopPeer::WindowActive() {
  return QApplication::activeWindow() != nullptr;
}

void DesktopPeer::Notify(const std::string& title, const std::string& text) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"),
      QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  const QString desktopEntry = QGuiApplication::desktopFileName();
  // In the protocol's order: application name, number of the notification to replace, icon,
  // summary, body, actions, hints, timeout. Zero replaces none and must be unsigned to match the
  // signature; -1 leaves the timeout to the server.
  call << QString::fromStdString(title) << 0u << desktopEntry << QString::fromStdString(title)
       << QString::fromStdString(text) << QStringList()
       << QVariantMap{{QStringLiteral("desktop-entry"), desktopEntry}} << -1;
  // The notification's number is of no use here.
  QDBusConnection::sessionBus().send(call);
}

}  // namespace kit::qt

#pragma once

#include <QDBusUnixFileDescriptor>
#include <QString>
#include <QVariantMap>
#include <string>

#include "../peer.h"

namespace kit::qt {

// The desktop over D-Bus. Staying awake asks the desktop portal, else logind, else the session
// manager; the progress goes to docks and task managers as the launcher entry of the program's
// desktop file; a notification goes to the notification server.
class DesktopPeer : public kit::DesktopPeer {
 public:
  ~DesktopPeer() override;

  void StayAwake(const std::string& reason) override;
  void AllowSleep() override;
  void ShowProgress(int percent) override;
  void ShowTrouble() override;
  void HideProgress() override;
  bool WindowActive() override;
  void Notify(const std::string& title, const std::string& text) override;

 private:
  bool InhibitByPortal(const QString& reason);
  bool InhibitByLogin(const QString& reason);
  bool InhibitBySessionManager(const QString& reason);
  void UpdateLauncher(const QVariantMap& properties);

  // What holds the inhibition: a portal request, logind's descriptor or a session cookie.
  QString portalRequest_;
  QDBusUnixFileDescriptor loginLock_;
  uint sessionCookie_ = 0;
};

}  // namespace kit::qt

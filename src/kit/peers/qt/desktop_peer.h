#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <string>

#include "kit/widgets/peer.h"
#include "sleep_inhibition.h"

namespace kit::qt {

// The desktop over D-Bus. Staying awake asks the desktop portal, else logind, else the session
// manager; the progress goes to docks and task managers as the launcher entry of the program's
// desktop file; a notification goes to the notification server. No call waits for an answer.
class DesktopPeer : public kit::DesktopPeer {
 public:
  ~DesktopPeer() override;

  void StayAwake(const std::string& reason) override;
  void AllowSleep() override;
  void ShowProgress(int percent, bool troubled) override;
  void HideProgress() override;
  bool WindowActive() override;
  void Notify(const std::string& title, const std::string& text) override;

 private:
  void UpdateLauncher(const QVariantMap& properties);

  // The hold of each run, kept until its last answer has come; what is left of them when the
  // program ends goes with it.
  QObject inhibitions_;
  QPointer<SleepInhibition> inhibition_;  // the running one's
};

}  // namespace kit::qt

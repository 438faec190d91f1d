#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <array>
#include <functional>

namespace kit::qt {

// One run's hold on the machine's sleep, asked of the desktop's services in turn: the desktop
// portal, logind, the session manager. No call waits for its answer; the answers come in the
// event loop. A way that refuses, or has not answered after a while, has the next one asked as
// well. The first way to hold keeps the machine awake until End; whatever a way holds after that,
// or after End, is let go as soon as it comes.
class SleepInhibition : public QObject {
  Q_OBJECT

 public:
  SleepInhibition(const QString& reason, QObject* owner);
  // Lets go of what is held; answers still to come are no longer waited for.
  ~SleepInhibition() override;

  // The run is over: lets go of what is held, and of each answer still to come as it comes; the
  // object deletes itself once no answer is awaited.
  void End();

 private slots:
  void PortalResponded(uint response, const QVariantMap& results);

 private:
  enum Way { Portal, Login, SessionManager, WayCount };
  enum class Answer { NotAsked, Awaited, Given };
  using Release = std::function<void()>;

  void AskNext();
  void AskPortal();
  void AskLogin();
  void AskSessionManager();
  // Sends a call and hands its reply, or an error, to the way that asked.
  void Call(const QDBusConnection& bus, const QDBusMessage& call,
            const std::function<void(const QDBusMessage&)>& answered);
  void PortalReplied(const QDBusMessage& reply);
  // Whether the portal's Response to the request is listened to.
  void ListenToPortalRequest(bool listen);

  void Held(Way way, Release release);
  void Refused(Way way);
  void DeleteOnceAnswered();

  QString reason_;
  int asked_ = 0;  // how many ways have been asked, in order
  std::array<Answer, WayCount> answers_{Answer::NotAsked, Answer::NotAsked, Answer::NotAsked};
  bool ended_ = false;
  // What lets go of the hold that keeps the machine awake; empty while nothing holds.
  Release release_;
  QTimer patience_;
  // The portal's request object: where the portal makes it, then where its reply says it is.
  QString portalRequest_;
  bool portalRequestNamed_ = false;
};

}  // namespace kit::qt

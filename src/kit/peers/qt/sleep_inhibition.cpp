#include "sleep_inhibition.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QRandomGenerator>
#include <limits>
#include <utility>

namespace kit::qt {

namespace {

// A service that has not answered by then may hang: the next way is asked as well, and the first
// to hold keeps the machine awake. Long enough for a service that starts on demand.
constexpr int kPatienceMilliseconds = 1000;

// Replies are awaited for as long as they take: a reply given up on would leave its service
// holding the machine awake with no one to let go.
constexpr int kNoTimeout = std::numeric_limits<int>::max();

// The portal's and the session manager's flags: no suspending, no idle sleep.
constexpr uint kSuspendAndIdle = 4 | 8;

QString PortalService() {
  return QStringLiteral("org.freedesktop.portal.Desktop");
}

QString RequestInterface() {
  return QStringLiteral("org.freedesktop.portal.Request");
}

// The session manager's name, object and interface.
QString SessionManagerName() {
  return QStringLiteral("org.gnome.SessionManager");
}

QString SessionManagerPath() {
  return QStringLiteral("/org/gnome/SessionManager");
}

bool Answered(const QDBusMessage& reply) {
  return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
}

void CloseRequest(const QString& request) {
  QDBusConnection::sessionBus().send(QDBusMessage::createMethodCall(
      PortalService(), request, RequestInterface(), QStringLiteral("Close")));
}

void Uninhibit(uint cookie) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(SessionManagerName(), SessionManagerPath(),
                                     SessionManagerName(), QStringLiteral("Uninhibit"));
  call << cookie;
  QDBusConnection::sessionBus().send(call);
}

// Where the portal makes the request for a call with this token: named after the caller's
// connection, so that its Response can be listened to before the call goes out.
QString RequestPath(const QDBusConnection& bus, const QString& token) {
  QString sender = bus.baseService().mid(1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + QLatin1Char('/') +
         token;
}

}  // namespace

SleepInhibition::SleepInhibition(const QString& reason, QObject* owner)
    : QObject(owner), reason_(reason) {
  patience_.setSingleShot(true);
  patience_.setInterval(kPatienceMilliseconds);
  connect(&patience_, &QTimer::timeout, this, [this] {
    if (!ended_ && !release_) AskNext();
  });
  AskNext();
}

SleepInhibition::~SleepInhibition() {
  if (release_) release_();
  if (answers_[Portal] == Answer::Awaited && portalRequestNamed_) CloseRequest(portalRequest_);
}

void SleepInhibition::End() {
  ended_ = true;
  patience_.stop();
  if (release_) std::exchange(release_, nullptr)();
  if (answers_[Portal] == Answer::Awaited && portalRequestNamed_) {
    // Whatever the portal would still say, the request it made goes.
    ListenToPortalRequest(false);
    CloseRequest(portalRequest_);
    answers_[Portal] = Answer::Given;
  }
  DeleteOnceAnswered();
}

void SleepInhibition::AskNext() {
  if (asked_ == WayCount) return;
  const Way way = static_cast<Way>(asked_++);
  answers_[way] = Answer::Awaited;
  patience_.start();
  switch (way) {
    case Portal:
      AskPortal();
      break;
    case Login:
      AskLogin();
      break;
    case SessionManager:
      AskSessionManager();
      break;
    case WayCount:
      break;
  }
}

void SleepInhibition::Call(const QDBusConnection& bus, const QDBusMessage& call,
                           const std::function<void(const QDBusMessage&)>& answered) {
  if (!bus.isConnected()) {
    answered(QDBusMessage::createError(QDBusError::Disconnected, QString()));
    return;
  }
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kNoTimeout), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, answered] {
    watcher->deleteLater();
    answered(watcher->reply());
  });
}

void SleepInhibition::AskPortal() {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  const QString token = QStringLiteral("plyweld%1").arg(QRandomGenerator::global()->generate());
  if (bus.isConnected()) {
    portalRequest_ = RequestPath(bus, token);
    ListenToPortalRequest(true);
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      PortalService(), QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
  call << QString() << kSuspendAndIdle
       << QVariantMap{{QStringLiteral("handle_token"), token}, {QStringLiteral("reason"), reason_}};
  Call(bus, call, [this](const QDBusMessage& reply) { PortalReplied(reply); });
}

void SleepInhibition::PortalReplied(const QDBusMessage& reply) {
  // A Response that came first has decided already.
  if (answers_[Portal] != Answer::Awaited) return;
  if (!Answered(reply)) {
    ListenToPortalRequest(false);
    Refused(Portal);
    return;
  }
  const QString request = reply.arguments().first().value<QDBusObjectPath>().path();
  if (request != portalRequest_) {
    // A portal that names its requests otherwise; a Response it sent already is missed, and the
    // next way is then asked in time.
    ListenToPortalRequest(false);
    portalRequest_ = request;
    ListenToPortalRequest(true);
  }
  portalRequestNamed_ = true;
  if (!ended_) return;
  ListenToPortalRequest(false);
  CloseRequest(portalRequest_);
  answers_[Portal] = Answer::Given;
  DeleteOnceAnswered();
}

void SleepInhibition::PortalResponded(uint response, const QVariantMap& /*results*/) {
  if (answers_[Portal] != Answer::Awaited) return;
  ListenToPortalRequest(false);
  if (response != 0) {
    Refused(Portal);
    return;
  }
  Held(Portal, [request = portalRequest_] { CloseRequest(request); });
}

void SleepInhibition::ListenToPortalRequest(bool listen) {
  if (portalRequest_.isEmpty()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Any sender: naming the portal's service would have the bus asked who owns it, and waited for.
  const QString anySender;
  if (listen) {
    bus.connect(anySender, portalRequest_, RequestInterface(), QStringLiteral("Response"), this,
                SLOT(PortalResponded(uint, QVariantMap)));
  } else {
    bus.disconnect(anySender, portalRequest_, RequestInterface(), QStringLiteral("Response"), this,
                   SLOT(PortalResponded(uint, QVariantMap)));
  }
}

void SleepInhibition::AskLogin() {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
      QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
  call << QStringLiteral("sleep:idle") << QStringLiteral("Plyweld") << reason_
       << QStringLiteral("block");
  Call(QDBusConnection::systemBus(), call, [this](const QDBusMessage& reply) {
    QDBusUnixFileDescriptor lock = Answered(reply)
                                       ? reply.arguments().first().value<QDBusUnixFileDescriptor>()
                                       : QDBusUnixFileDescriptor();
    if (!lock.isValid()) {
      Refused(Login);
      return;
    }
    // logind ends the inhibition when the descriptor is closed.
    Held(Login, [lock]() mutable { lock = QDBusUnixFileDescriptor(); });
  });
}

void SleepInhibition::AskSessionManager() {
  QDBusMessage call = QDBusMessage::createMethodCall(
      SessionManagerName(), SessionManagerPath(), SessionManagerName(), QStringLiteral("Inhibit"));
  call << QStringLiteral("plyweld") << 0u << reason_ << kSuspendAndIdle;
  Call(QDBusConnection::sessionBus(), call, [this](const QDBusMessage& reply) {
    const uint cookie = Answered(reply) ? reply.arguments().first().toUInt() : 0;
    if (cookie == 0) {
      Refused(SessionManager);
      return;
    }
    Held(SessionManager, [cookie] { Uninhibit(cookie); });
  });
}

void SleepInhibition::Held(Way way, Release release) {
  answers_[way] = Answer::Given;
  if (ended_ || release_) {
    release();
  } else {
    release_ = std::move(release);
    patience_.stop();
  }
  DeleteOnceAnswered();
}

void SleepInhibition::Refused(Way way) {
  answers_[way] = Answer::Given;
  // A refusal of the way asked last has the next asked at once.
  if (!ended_ && !release_ && way == asked_ - 1) AskNext();
  DeleteOnceAnswered();
}

void SleepInhibition::DeleteOnceAnswered() {
  if (!ended_) return;
  for (const Answer answer : answers_) {
    if (answer == Answer::Awaited) return;
  }
  deleteLater();
}

}  // namespace kit::qt

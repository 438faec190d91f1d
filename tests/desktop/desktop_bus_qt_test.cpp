// The window's runs as the desktop sees them over D-Bus: logind's inhibitors, the launcher entry's
// signals and the notification server's calls, all mocks on private buses (with_desktop_buses.sh),
// also services that refuse, answer late or never answer.
#include <qpa/qwindowsysteminterface.h>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/qt/box_watcher.h"
#include "support/qt/qt_window_test.h"

namespace {

using test::QtWindowTest;

// What the program tells the launcher entry, in order.
class LauncherWatch : public QObject {
  Q_OBJECT

 public:
  struct Update {
    QString uri;
    QVariantMap properties;
  };

  LauncherWatch() : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "watch")) {
    bus_.connect(QString(), QString(), "com.canonical.Unity.LauncherEntry", "Update", this,
                 SLOT(Updated(QString, QVariantMap)));
  }
  ~LauncherWatch() override { QDBusConnection::disconnectFromBus("watch"); }

  std::vector<Update> updates;

 public slots:
  void Updated(const QString& uri, const QVariantMap& properties) {
    updates.push_back({uri, properties});
  }

 private:
  QDBusConnection bus_;
};

QDBusMessage CallMock(QDBusConnection bus, const char* service, const char* path,
                      const char* interface, const char* method) {
  return bus.call(QDBusMessage::createMethodCall(service, path, interface, method));
}

// logind's inhibitors now, as "what who why mode".
std::vector<std::string> Inhibitors() {
  const QDBusMessage reply =
      CallMock(QDBusConnection::systemBus(), "org.freedesktop.login1", "/org/freedesktop/login1",
               "org.freedesktop.login1.Manager", "ListInhibitors");
  std::vector<std::string> inhibitors;
  if (reply.type() != QDBusMessage::ReplyMessage)
    return {"no answer: " + reply.errorMessage().toStdString()};
  const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
  list.beginArray();
  while (!list.atEnd()) {
    QString what, who, why, mode;
    uint user = 0, process = 0;
    list.beginStructure();
    list >> what >> who >> why >> mode >> user >> process;
    list.endStructure();
    inhibitors.push_back((what + " " + who + " " + why + " " + mode).toStdString());
  }
  list.endArray();
  return inhibitors;
}

// The calls of one method that a mock on the session bus has had, each with its arguments.
std::vector<QVariantList> MockCalls(const QString& service, const QString& path,
                                    const QString& name) {
  const QDBusMessage reply = QDBusConnection::sessionBus().call(
      QDBusMessage::createMethodCall(service, path, "org.freedesktop.DBus.Mock", "GetCalls"));
  std::vector<QVariantList> found;
  if (reply.type() != QDBusMessage::ReplyMessage) {
    ADD_FAILURE() << "no answer from the mock: " << reply.errorMessage().toStdString();
    return found;
  }
  const QDBusArgument calls = reply.arguments().first().value<QDBusArgument>();
  calls.beginArray();
  while (!calls.atEnd()) {
    qulonglong time = 0;
    QString method;
    QVariantList arguments;
    calls.beginStructure();
    calls >> time >> method;
    calls.beginArray();
    while (!calls.atEnd()) {
      QDBusVariant argument;
      calls >> argument;
      arguments.push_back(argument.variant());
    }
    calls.endArray();
    calls.endStructure();
    if (method == name) found.push_back(arguments);
  }
  calls.endArray();
  return found;
}

// The notifications the server has had, as "summary|body".
std::vector<std::string> Notifications() {
  std::vector<std::string> notes;
  for (const QVariantList& call :
       MockCalls("org.freedesktop.Notifications", "/org/freedesktop/Notifications", "Notify")) {
    if (call.size() >= 5)
      notes.push_back((call[3].toString() + "|" + call[4].toString()).toStdString());
  }
  return notes;
}

constexpr char kPortal[] = "org.freedesktop.portal.Desktop";
constexpr char kManager[] = "org.gnome.SessionManager";
constexpr char kManagerPath[] = "/org/gnome/SessionManager";

// The portal's Inhibit calls so far.
std::vector<QVariantList> PortalInhibits() {
  return MockCalls(kPortal, "/org/freedesktop/portal/desktop", "Inhibit");
}

// The request object a portal Inhibit call made, where the portal puts it: named after the
// caller's connection and the call's handle_token.
QString RequestPath(const QVariantList& inhibit) {
  if (inhibit.size() != 3) return {};
  QVariantMap options;
  inhibit[2].value<QDBusArgument>() >> options;
  if (!options.contains("handle_token")) {
    // Without it, the portal's Response may come before the caller listens for it.
    ADD_FAILURE() << "the portal was asked without a handle_token";
    return {};
  }
  const QString sender = QDBusConnection::sessionBus().baseService().mid(1).replace('.', '_');
  return "/org/freedesktop/portal/desktop/request/" + sender + "/" +
         options.value("handle_token").toString();
}

std::size_t Closes(const QString& request) {
  return request.isEmpty() ? 0 : MockCalls(kPortal, request, "Close").size();
}

// Whether the portal has sent its reply to the Inhibit call that made the request, as the mock
// keeps it on its own interface.
bool PortalReplied(const QString& request) {
  QDBusMessage get =
      QDBusMessage::createMethodCall(kPortal, request, "org.freedesktop.DBus.Properties", "Get");
  get << "org.freedesktop.DBus.Mock"
      << "Replied";
  const QDBusMessage reply = QDBusConnection::sessionBus().call(get);
  if (reply.type() != QDBusMessage::ReplyMessage) {
    ADD_FAILURE() << "no answer from the mock: " << reply.errorMessage().toStdString();
    return false;
  }
  return reply.arguments().first().value<QDBusVariant>().variant().toBool();
}

// The cookies the session manager has had back.
std::vector<QVariantList> Uninhibits() {
  return MockCalls(kManager, kManagerPath, "Uninhibit");
}

using Clock = std::chrono::steady_clock;

// The first paint of the window after a moment at which it is higher than it was then: the
// enlarged window's.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
  ~FirstPaint() override { qApp->removeEventFilter(this); }

  void Start() {
    started_ = Clock::now();
    heightBefore_ = window_.height();
    painted_.reset();
  }
  // How long after the start the enlarged window was first painted; none if it was not.
  std::optional<Clock::duration> After() const {
    if (!painted_) return std::nullopt;
    return *painted_ - started_;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && !painted_ && widget != nullptr &&
        widget->window() == &window_ && window_.height() > heightBefore_) {
      painted_ = Clock::now();
    }
    return false;
  }

 private:
  QWidget& window_;
  Clock::time_point started_;
  int heightBefore_ = 0;
  std::optional<Clock::time_point> painted_;
};

class DesktopBusTest : public QtWindowTest {
 protected:
  // A run over a file large enough to take many looks at events, everything selected.
  TFormMain& StartWithAFile() {
    MakeFile("a.bin", 4 * 1024 * 1024, 1);
    MakeFile("b.bin", 3000, 2);
    TFormMain& form = StartWindow();
    // Moves of a block each keep the run going over many looks at events, however fast the
    // medium, so that a click can come while it copies.
    kit::Application->SetPace(kit::MovePace::Fixed(1));
    auto& list = WidgetOf<QListWidget>(*form.FileListBox);
    ClickRow(list, 0);
    ClickRow(list, 1, Qt::ShiftModifier);
    return form;
  }

  void Join(TFormMain& form) { Click(WidgetOf<QPushButton>(*form.BitBtnJoin)); }

  // Calls the check once the run has begun, with events running until it holds or 10 s pass;
  // the run goes on after it.
  void DuringTheRun(const std::function<bool()>& check) {
    // The test judges what the check saw.
    QTimer::singleShot(0, &Window(), [check] { static_cast<void>(QTest::qWaitFor(check, 10000)); });
  }
};

TEST_F(DesktopBusTest, LogindHoldsTheMachineAwakeFromJoinToTheEnd) {
  TFormMain& form = StartWithAFile();
  ASSERT_EQ(Inhibitors(), std::vector<std::string>{});
  std::vector<std::string> during;
  DuringTheRun([&] {
    during = Inhibitors();
    return !during.empty();
  });
  Join(form);

  EXPECT_EQ(during, (std::vector<std::string>{"sleep:idle Plyweld Joining files block"}));
  // logind learns of the release when the descriptor closes.
  EXPECT_TRUE(QTest::qWaitFor([] { return Inhibitors().empty(); }, 10000));
}

TEST_F(DesktopBusTest, ACancelledRunReleasesTheMachineToo) {
  TFormMain& form = StartWithAFile();
  std::vector<std::string> during;
  // Cancel once the copy has begun: the run clears a click that comes before it.
  bool cancelled = false;
  QObject::connect(&WidgetOf<QProgressBar>(*form.ProgressBarJoined), &QProgressBar::valueChanged,
                   [&](int value) {
                     if (value == 0 || cancelled) return;
                     cancelled = true;
                     QTimer::singleShot(0, &Window(), [&] {
                       static_cast<void>(QTest::qWaitFor(
                           [&] {
                             during = Inhibitors();
                             return !during.empty();
                           },
                           10000));
                       Click(WidgetOf<QPushButton>(*form.BitBtnCancel));
                     });
                   });
  Join(form);

  EXPECT_EQ(during.size(), 1u);
  EXPECT_EQ(WidgetOf<QPushButton>(*form.BitBtnCancel).text(), "Joining cancel - close this window");
  EXPECT_TRUE(QTest::qWaitFor([] { return Inhibitors().empty(); }, 10000));
}

TEST_F(DesktopBusTest, AFailedRunReleasesTheMachineOnceItsBoxesAreAnswered) {
  TFormMain& form = StartWithAFile();
  // A directory of the output's name cannot be created: a warning, then "Joining failed!".
  std::filesystem::create_directory(Directory() / "joinedfiles.txt");
  std::vector<std::string> during;
  {
    test::BoxWatcher watcher;
    DuringTheRun([&] {
      during = Inhibitors();
      return !during.empty();
    });
    Join(form);
    ASSERT_EQ(watcher.Boxes().size(), 2u);
    EXPECT_EQ(watcher.Boxes().back().text, "Joining failed!");
  }
  EXPECT_EQ(during.size(), 1u);
  EXPECT_TRUE(QTest::qWaitFor([] { return Inhibitors().empty(); }, 10000));
}

TEST_F(DesktopBusTest, TheLauncherEntryFollowsTheJoinedBarAndEndsHidden) {
  LauncherWatch watch;
  TFormMain& form = StartWithAFile();
  std::vector<int> bar{0};
  QObject::connect(&WidgetOf<QProgressBar>(*form.ProgressBarJoined), &QProgressBar::valueChanged,
                   [&](int value) {
                     if (value != bar.back()) bar.push_back(value);
                   });
  Join(form);
  const auto hidden = [&] {
    return !watch.updates.empty() &&
           watch.updates.back().properties.value("progress-visible", true).toBool() == false;
  };
  ASSERT_TRUE(QTest::qWaitFor(hidden, 10000));

  std::vector<int> shown;
  for (const LauncherWatch::Update& update : watch.updates) {
    EXPECT_EQ(update.uri, "application://" + QGuiApplication::desktopFileName() + ".desktop");
    if (!update.properties.contains("progress")) continue;
    EXPECT_TRUE(update.properties.value("progress-visible").toBool());
    shown.push_back(qRound(update.properties.value("progress").toDouble() * 100));
  }
  EXPECT_EQ(shown, bar);
  EXPECT_EQ(shown.back(), 100);
  EXPECT_GT(shown.size(), 3u);
}

TEST_F(DesktopBusTest, OnlyALongRunEndedInTheBackgroundIsNotified) {
  // A run that leaves the window active, and one during which the user goes to another program.
  for (const bool userLeaves : {false, true}) {
    SCOPED_TRACE(userLeaves ? "in the background" : "in front");
    TFormMain& form = StartWithAFile();
    kit::Application->Desktop().SetLongRun(std::chrono::seconds(0));
    if (userLeaves) {
      QTimer::singleShot(0, &Window(), [] {
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
            nullptr, Qt::ActiveWindowFocusReason);
      });
    }
    const std::size_t before = Notifications().size();
    Join(form);
    QTest::qWait(200);
    const std::vector<std::string> notes = Notifications();
    if (!userLeaves) {
      EXPECT_EQ(notes.size(), before);
      TearDown();
      continue;
    }
    ASSERT_EQ(notes.size(), before + 1);
    EXPECT_EQ(notes.back(), "Plyweld|Joining complete: " + FullPath("joinedfiles.txt"));
    TearDown();
  }
}

// Run with a portal on the bus (with_desktop_buses.sh --portal): the portal is asked, not logind.
TEST_F(DesktopBusTest, PortalIsAskedFirstWhereThereIsOne) {
  TFormMain& form = StartWithAFile();
  std::vector<QVariantList> asked;
  std::vector<std::string> logind;
  QTimer::singleShot(0, &Window(), [&] {
    asked = PortalInhibits();
    logind = Inhibitors();
  });
  Join(form);

  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(logind, std::vector<std::string>{});
  const QVariantList& inhibit = asked.front();
  ASSERT_EQ(inhibit.size(), 3);
  EXPECT_EQ(inhibit[1].toUInt(), 4u | 8u);  // suspending and idle sleep
  const QDBusArgument options = inhibit[2].value<QDBusArgument>();
  QVariantMap optionMap;
  options >> optionMap;
  EXPECT_EQ(optionMap.value("reason").toString(), "Joining files");
  // The request the portal made is closed at the end.
  const QString request = RequestPath(inhibit);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Closes(request) == 1; }, 10000))
      << request.toStdString();
}

// Run with a session manager in logind's place (with_desktop_buses.sh --session-manager).
TEST_F(DesktopBusTest, SessionManagerIsAskedWhereNothingElseAnswers) {
  TFormMain& form = StartWithAFile();
  std::vector<QVariantList> asked;
  std::size_t releasedDuring = 1;
  DuringTheRun([&] {
    asked = MockCalls(kManager, kManagerPath, "Inhibit");
    releasedDuring = Uninhibits().size();
    return !asked.empty();
  });
  Join(form);

  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(releasedDuring, 0u);
  EXPECT_EQ(asked.front(), (QVariantList{"plyweld", 0u, "Joining files", 4u | 8u}));
  // The cookie the session manager gave is handed back at the end.
  const auto released = [&] {
    const std::vector<QVariantList> calls = Uninhibits();
    return calls.size() == 1 && calls.front() == QVariantList{42u};
  };
  EXPECT_TRUE(QTest::qWaitFor(released, 10000));
}

// Run with a portal that refuses (with_desktop_buses.sh --portal-refuses): logind holds instead.
TEST_F(DesktopBusTest, PortalRefusedFallsBackToLogind) {
  TFormMain& form = StartWithAFile();
  std::vector<std::string> during;
  DuringTheRun([&] {
    during = Inhibitors();
    return !during.empty();
  });
  Join(form);

  EXPECT_EQ(PortalInhibits().size(), 1u);
  EXPECT_EQ(during, (std::vector<std::string>{"sleep:idle Plyweld Joining files block"}));
  EXPECT_TRUE(QTest::qWaitFor([] { return Inhibitors().empty(); }, 10000));
}

// Run with a portal, logind and a session manager that never answer (with_desktop_buses.sh
// --hanging): each run's enlarged window is painted at once and the run goes to its end.
TEST_F(DesktopBusTest, ServicesThatNeverAnswerCostTheRunNothing) {
  std::vector<Clock::duration> firstPaints;
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    TFormMain& form = StartWithAFile();
    {
      FirstPaint paint(Window());
      paint.Start();
      Join(form);
      ASSERT_TRUE(paint.After().has_value());
      firstPaints.push_back(*paint.After());
    }
    EXPECT_EQ(WidgetOf<QPushButton>(*form.BitBtnCancel).text(),
              "Joining complete - close this window");
    TearDown();
  }
  // The best run is held to a frame. Every run is held to far less than any wait for an answer
  // would take, though more than a frame, as this process may have waited for a processor.
  using std::chrono::milliseconds;
  EXPECT_LE(*std::min_element(firstPaints.begin(), firstPaints.end()), milliseconds(16));
  EXPECT_LE(*std::max_element(firstPaints.begin(), firstPaints.end()), milliseconds(500));
}

// Run with a portal whose Response and a session manager whose cookie come 3 s after they are
// asked (with_desktop_buses.sh --late; no logind): whatever comes late is still let go.
TEST_F(DesktopBusTest, LateAnswersAreReleased) {
  // A run that ends before the answers come: each is released as it comes.
  {
    SCOPED_TRACE("the run ends first");
    TFormMain& form = StartWithAFile();
    const std::size_t portalBefore = PortalInhibits().size();
    const std::size_t managerBefore = MockCalls(kManager, kManagerPath, "Inhibit").size();
    const std::size_t uninhibitsBefore = Uninhibits().size();
    // The run goes on until the portal's silence has also had the session manager asked.
    DuringTheRun(
        [&] { return MockCalls(kManager, kManagerPath, "Inhibit").size() == managerBefore + 1; });
    Join(form);
    ASSERT_EQ(MockCalls(kManager, kManagerPath, "Inhibit").size(), managerBefore + 1);
    ASSERT_EQ(PortalInhibits().size(), portalBefore + 1);
    const QString request = RequestPath(PortalInhibits().back());
    // The run was over before the session manager answered.
    EXPECT_EQ(Uninhibits().size(), uninhibitsBefore);

    EXPECT_TRUE(QTest::qWaitFor([&] { return Closes(request) == 1; }, 10000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Uninhibits().size() == uninhibitsBefore + 1; }, 10000));
    EXPECT_EQ(Uninhibits().back(), QVariantList{42u});
    TearDown();
  }
  // A run that outlasts them: the portal, which answers first, holds until the end; the session
  // manager's cookie, coming after, is handed back at once.
  {
    SCOPED_TRACE("the run outlasts the answers");
    TFormMain& form = StartWithAFile();
    const std::size_t portalBefore = PortalInhibits().size();
    const std::size_t uninhibitsBefore = Uninhibits().size();
    QString request;
    std::size_t closedDuring = 1;
    DuringTheRun([&] {
      if (Uninhibits().size() != uninhibitsBefore + 1) return false;
      if (PortalInhibits().size() == portalBefore + 1) {
        request = RequestPath(PortalInhibits().back());
        closedDuring = Closes(request);
      }
      return true;
    });
    Join(form);

    EXPECT_EQ(Uninhibits().size(), uninhibitsBefore + 1);
    EXPECT_EQ(closedDuring, 0u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Closes(request) == 1; }, 10000));
  }
}

// Run with a portal whose reply to Inhibit comes 3 s after the call, with no Response after it
// (with_desktop_buses.sh --late-reply): the request a short run made is closed once the reply
// comes, though the run was over before the portal had said where the request is.
TEST_F(DesktopBusTest, PortalReplyAfterTheRunStillClosesTheRequest) {
  TFormMain& form = StartWithAFile();
  Join(form);
  ASSERT_EQ(WidgetOf<QPushButton>(*form.BitBtnCancel).text(),
            "Joining complete - close this window");
  const std::vector<QVariantList> asked = PortalInhibits();
  ASSERT_EQ(asked.size(), 1u);
  const QString request = RequestPath(asked.front());
  ASSERT_FALSE(request.isEmpty());
  // Only a run that ended before the reply tells anything here.
  ASSERT_FALSE(PortalReplied(request)) << "the portal replied before the run ended";

  EXPECT_TRUE(QTest::qWaitFor([&] { return PortalReplied(request); }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Closes(request) == 1; }, 10000))
      << request.toStdString();
  // Once the window is gone nothing is left that could close it again.
  TearDown();
  EXPECT_EQ(Closes(request), 1u);
}

}  // namespace

#include "desktop_bus_qt_test.moc"

#include "qt_start.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

namespace kit::qt {

namespace {

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Where the window was asked to go, as "DISPLAY=:0" or "-platform offscreen": what the
// environment names and the platform given on the command line. Empty when nothing was asked.
std::string AskedDisplay(int argumentCount, char** arguments) {
  std::string asked;
  const auto add = [&asked](const std::string& part) {
    if (!asked.empty()) asked += ", ";
    asked += part;
  };
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    if (EnvironmentSet(name)) add(std::string(name) + "=" + std::getenv(name));
  }
  for (int index = 1; index + 1 < argumentCount; ++index) {
    const std::string_view word = arguments[index];
    if (word == "-platform" || word == "--platform")
      add("-platform " + std::string(arguments[index + 1]));
  }
  return asked;
}

// A text of a held message's context, or none where Qt gave none.
const char* TextOrNothing(const QByteArray& text) {
  return text.isNull() ? nullptr : text.constData();
}

// What Qt says while its application object is being made, held back until it is known whether
// Qt could start: its words about a missing display fill a page where one sentence says it.
class HeldMessages {
 public:
  // The program's name, and where the window was asked to go.
  HeldMessages(std::string program, std::string askedDisplay);
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;
  // Puts the previous handler back and passes on what was said.
  ~HeldMessages();

 private:
  struct Message {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
  };

  static QMessageLogContext ContextOf(const Message& message) {
    return {TextOrNothing(message.file), message.line, TextOrNothing(message.function),
            TextOrNothing(message.category)};
  }
  static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text);
  [[noreturn]] void EndWithoutPlatform() const;

  std::string program_;
  std::string askedDisplay_;
  QtMessageHandler previous_;
  std::vector<Message> messages_;
};

// Qt calls its message handler as a plain function, from any thread: it finds the messages held
// while the application object is being made here, and nothing at any other time.
std::mutex holdingLock;
HeldMessages* holding = nullptr;

HeldMessages::HeldMessages(std::string program, std::string askedDisplay)
    : program_(std::move(program)), askedDisplay_(std::move(askedDisplay)) {
  const std::lock_guard lock(holdingLock);
  holding = this;
  previous_ = qInstallMessageHandler(&HeldMessages::Hold);
}

HeldMessages::~HeldMessages() {
  {
    const std::lock_guard lock(holdingLock);
    holding = nullptr;
    qInstallMessageHandler(previous_);
  }
  for (const Message& message : messages_) {
    qt_message_output(message.type, ContextOf(message), message.text);
  }
}

void HeldMessages::Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  std::unique_lock lock(holdingLock);
  if (holding == nullptr) {
    // Said by another thread just as the application object was made.
    lock.unlock();
    qt_message_output(type, context, text);
    return;
  }
  // Qt is about to abort: no platform plugin could start.
  if (type == QtFatalMsg) holding->EndWithoutPlatform();
  holding->messages_.push_back(
      {type, context.file, context.function, context.category, context.line, text});
}

void HeldMessages::EndWithoutPlatform() const {
  if (askedDisplay_.empty()) {
    std::fprintf(stderr,
                 "%s: there is no display to open the window on (neither DISPLAY nor "
                 "WAYLAND_DISPLAY is set)\n",
                 program_.c_str());
  } else {
    // Something else than a missing display may be at fault: Qt's warnings name it.
    for (const Message& message : messages_) {
      const QString line = qFormatLogMessage(message.type, ContextOf(message), message.text);
      std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    }
    std::fprintf(stderr, "%s: no display could be opened for the window (%s)\n", program_.c_str(),
                 askedDisplay_.c_str());
  }
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

std::unique_ptr<QApplication> StartQt(const std::string& program, int& argumentCount,
                                      char** arguments) {
  const HeldMessages held(program, AskedDisplay(argumentCount, arguments));
  return std::make_unique<QApplication>(argumentCount, arguments);
}

}  // namespace kit::qt

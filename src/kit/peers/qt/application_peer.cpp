/*
 * Wraps the Qt application object behind the toolkit's peer interface. The constructor builds a
 * C-style argument array over strings it owns, and starts Qt from it unless an application already
 * exists. After that the caller drives the loop, through ProcessMessages to drain what is pending
 * or WaitAndDispatch to sleep until something arrives, and Wake ends that sleep. The two message
 * box methods run a nested modal loop and return once the box is closed.
 */
#include "application_peer.h"

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <filesystem>
#include <system_error>

#include "kit/widgets/form.h"
#include "qt_peer.h"
#include "qt_start.h"

namespace kit::qt {

namespace {

// Qt names the application after the program's file.
std::string ProgramName() {
  // With an error code the call reports failure instead of throwing; a failed or nameless link
  // gives the fixed name.
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error || program.filename().empty() ? std::string("application")
                                             : program.filename().string();
}

// The program's icon, when the program has linked one in.
constexpr const char* kIconResource = ":/application/icon.png";

QMessageBox::Icon BoxIcon(MessageIcon icon) {
  return icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::Warning;
}

}  // namespace

ApplicationPeer::ApplicationPeer(const std::vector<std::string>& toolkitArguments)
    : programName_(ProgramName()), words_(toolkitArguments) {
  // The array points into programName_ and words_, so neither may be changed or resized from here
  // on.
  arguments_.push_back(programName_.data());
  for (std::string& word : words_) arguments_.push_back(word.data());
  // Counted before the closing null goes in, as argc is: two words give a count of 3 and an array
  // of 4.
  argumentCount_ = static_cast<int>(arguments_.size());
  arguments_.push_back(nullptr);
  // With an application already running, application_ stays null and this object does not end it.
  if (QApplication::instance() == nullptr) {
    application_ = StartQt(programName_, argumentCount_, arguments_.data());
  }
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setDesktopFileName(QString::fromStdString(programName_));
  if (QFile::exists(kIconResource)) QApplication::setWindowIcon(QIcon(kIconResource));
}

ApplicationPeer::~ApplicationPeer() = default;

void ApplicationPeer::ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool ApplicationPeer::WaitAndDispatch() {
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  // No handler is running here, so objects whose deletion Qt deferred can go.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return true;
}

void ApplicationPeer::Wake() {
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    dispatcher->wakeUp();
  }
}

void ApplicationPeer::ShowMessageBox(const MessageRequest& request) {
  QWidget* owner = request.owner != nullptr ? WidgetOf(*request.owner) : nullptr;
  QMessageBox box(BoxIcon(request.icon), DisplayText(request.caption), DisplayText(request.text),
                  QMessageBox::Ok, owner);
  // Otherwise Qt guesses the format, and text that looks like markup would be rendered as such.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

MessageAnswer ApplicationPeer::AskMessageBox(const MessageRequest& request) {
  QWidget* owner = request.owner != nullptr ? WidgetOf(*request.owner) : nullptr;
  QMessageBox box(BoxIcon(request.icon), DisplayText(request.caption), DisplayText(request.text),
                  QMessageBox::Ok | QMessageBox::Cancel, owner);
  box.setTextFormat(Qt::PlainText);
  // Enter pressed straight away therefore cancels.
  box.setDefaultButton(QMessageBox::Cancel);
  // Esc, and the title bar's close button, which Qt turns into the escape button.
  box.setEscapeButton(QMessageBox::Cancel);
  return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

}  // namespace kit::qt

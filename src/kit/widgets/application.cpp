/*
 * Owns the forms, the toolkit peer and the desktop session, and runs the message loop over them.
 * Initialize comes before Run, ProcessMessages, Terminate and the message boxes, which use the
 * peer without a check. User input passes through Deliver, which turns an exception into a message
 * box so that the loop goes on.
 */
#include "application.h"

#include "failure_text.h"
#include "form.h"

namespace kit {

TApplication* Application = nullptr;

TApplication::TApplication() : fileSystem_(CreateSystemFileSystem()) {
  Application = this;
}

TApplication::~TApplication() {
  // Forms go while the toolkit peer still exists. The desktop session follows, because its
  // destructor may still have a run to close.
  forms_.clear();
  desktop_.reset();
  peer_.reset();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize(const std::vector<std::string>& toolkitArguments) {
  if (peer_) return;
  peer_ = CreateApplicationPeer(*this, toolkitArguments);
  desktop_ = std::make_unique<DesktopSession>(CreateDesktopPeer(*this), title_);
  // Such a peer gets its turn after every single block of a copy.
  if (peer_->LooksEveryTime()) pace_ = MovePace::Fixed(1);
}

void TApplication::SetTitle(std::string title) {
  title_ = std::move(title);
  if (desktop_) desktop_->SetTitle(title_);
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
  TForm& adopted = *form;
  // The context must be set first: Loaded may already deliver input or read files through it.
  adopted.SetContext(*this);
  forms_.push_back(std::move(form));
  adopted.CreatePeers();
  adopted.Loaded();
}

void TApplication::Run() {
  if (TForm* form = MainForm()) form->Show();
  while (!terminated_) {
    // Renewed before each dispatch, so that a handler's first ProcessMessages looks at once.
    looks_.LookNextTime();
    if (!peer_->WaitAndDispatch()) break;
  }
}

void TApplication::ProcessMessages() {
  if (!peer_->LooksEveryTime() && !looks_.Due(LookSchedule::Clock::now())) return;
  peer_->ProcessMessages();
}

bool TApplication::LookDue() const {
  return peer_->LooksEveryTime() || looks_.Ready(LookSchedule::Clock::now());
}

void TApplication::Terminate() {
  // Set before the wake, so that the loop finds it when the wait returns.
  terminated_ = true;
  peer_->Wake();
}

void TApplication::Deliver(const std::function<void()>& input) {
  try {
    input();
  } catch (const std::exception& failure) {
    ShowException(failure);
  } catch (...) {
    ShowException(std::runtime_error("Unknown failure"));
  }
}

void TApplication::ShowException(const std::exception& failure) {
  ShowMessageBox({.owner = nullptr,
                  .text = FailureText(failure.what()),
                  .caption = title_,
                  .icon = MessageIcon::Stop});
}

void TApplication::ShowMessageBox(const MessageRequest& request) {
  peer_->ShowMessageBox(request);
}

MessageAnswer TApplication::AskMessageBox(const MessageRequest& request) {
  return peer_->AskMessageBox(request);
}

void TApplication::SetFileSystem(std::unique_ptr<kit::FileSystem> fileSystem) {
  fileSystem_ = std::move(fileSystem);
}

std::unique_ptr<kit::FileSystem> TApplication::TakeFileSystem() {
  // Leaves no file system behind; SetFileSystem must supply one before Files is used again.
  return std::move(fileSystem_);
}

}  // namespace kit

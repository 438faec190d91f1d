#include "throttled_file_system.h"

#include <algorithm>
#include <thread>

namespace bench {

ThrottledFileSystem::ThrottledFileSystem(std::unique_ptr<kit::FileSystem> system,
                                         double bytesPerSecond)
    : system_(std::move(system)), bytesPerSecond_(bytesPerSecond) {}

std::size_t ThrottledFileSystem::Arrived(std::size_t bytes) {
  const std::chrono::duration<double> takes(static_cast<double>(bytes) / bytesPerSecond_);
  due_ = std::max(due_, Clock::now()) + std::chrono::duration_cast<Clock::duration>(takes);
  std::this_thread::sleep_until(due_);
  return bytes;
}

std::size_t ThrottledFileSystem::Read(kit::NativeFile file, std::span<std::byte> buffer) {
  return Arrived(system_->Read(file, buffer));
}

std::size_t ThrottledFileSystem::CopyBlocks(kit::NativeFile source, kit::NativeFile target,
                                            std::size_t length) {
  return Arrived(system_->CopyBlocks(source, target, length));
}
std::size_t ThrottledFileSystem::CopyBlocksSeen(kit::NativeFile source, kit::NativeFile target,
                                                std::size_t length,
                                                const kit::MoveWatcher& watcher) {
  return Arrived(system_->CopyBlocksSeen(source, target, length, watcher));
}
bool ThrottledFileSystem::MovesBetweenFiles(kit::NativeFile source, kit::NativeFile target) const {
  return system_->MovesBetweenFiles(source, target);
}

// The rest is the system's own.

kit::NativeFile ThrottledFileSystem::OpenForReading(const std::string& path) {
  return system_->OpenForReading(path);
}
kit::NativeFile ThrottledFileSystem::OpenForReadBack(const std::string& path) {
  return system_->OpenForReadBack(path);
}
kit::NativeFile ThrottledFileSystem::CreateAlways(const std::string& path) {
  return system_->CreateAlways(path);
}
kit::ByteCount ThrottledFileSystem::Size(kit::NativeFile file) {
  return system_->Size(file);
}
void ThrottledFileSystem::Write(kit::NativeFile file, std::span<const std::byte> bytes) {
  system_->Write(file, bytes);
}
void ThrottledFileSystem::WriteBack(kit::NativeFile file) {
  system_->WriteBack(file);
}
void ThrottledFileSystem::Flush(kit::NativeFile file) {
  system_->Flush(file);
}
void ThrottledFileSystem::FlushEntry(kit::NativeFile file, const std::string& path) {
  system_->FlushEntry(file, path);
}
void ThrottledFileSystem::Close(kit::NativeFile file) {
  system_->Close(file);
}
kit::VolumeRoom ThrottledFileSystem::RoomFor(const std::string& path) {
  return system_->RoomFor(path);
}
std::optional<kit::FileIdentity> ThrottledFileSystem::Identify(const std::string& path) {
  return system_->Identify(path);
}
kit::FileIdentity ThrottledFileSystem::IdentityOf(kit::NativeFile file) {
  return system_->IdentityOf(file);
}
std::vector<std::string> ThrottledFileSystem::ListFiles(const std::string& directory) {
  return system_->ListFiles(directory);
}
std::vector<std::string> ThrottledFileSystem::ListSubdirectories(const std::string& directory) {
  return system_->ListSubdirectories(directory);
}
std::string ThrottledFileSystem::CurrentDirectory() {
  return system_->CurrentDirectory();
}
std::string ThrottledFileSystem::FullPathOf(const std::string& name) {
  return system_->FullPathOf(name);
}
std::string ThrottledFileSystem::KnownCurrentDirectory() {
  return system_->KnownCurrentDirectory();
}
std::string ThrottledFileSystem::HomeDirectory() {
  return system_->HomeDirectory();
}
std::string ThrottledFileSystem::ChangeDirectory(const std::string& path) {
  return MakeCurrent(path);
}
std::string ThrottledFileSystem::MakeCurrent(const std::string& path) {
  return system_->ChangeDirectory(path);
}
std::vector<kit::Drive> ThrottledFileSystem::Drives() {
  return system_->Drives();
}
std::string ThrottledFileSystem::DriveOf(const std::string& directory) {
  return system_->DriveOf(directory);
}
std::string ThrottledFileSystem::CurrentDirectoryOfDrive(const std::string& root) {
  return system_->CurrentDirectoryOfDrive(root);
}
std::string ThrottledFileSystem::ParentOf(const std::string& directory) {
  return system_->ParentOf(directory);
}
std::string ThrottledFileSystem::Subdirectory(const std::string& directory,
                                              const std::string& name) {
  return system_->Subdirectory(directory, name);
}
std::string_view ThrottledFileSystem::PathDelimiter() const {
  return system_->PathDelimiter();
}

}  // namespace bench

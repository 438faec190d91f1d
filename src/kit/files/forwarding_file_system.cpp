/*
 * Stands in front of another FileSystem and passes each call on to it, so that a class built on
 * this one need change only the calls it cares about. Services with a default in FileSystem are
 * passed on too; otherwise that default would answer in place of the wrapped system, often with
 * "not available". What a system remembers between calls, such as flushes under way or each
 * drive's directory, therefore stays in the wrapped object alone.
 */
#include "forwarding_file_system.h"

namespace kit {

// Takes ownership of the wrapped system, which must not be null, as the calls below use it
// unchecked.
ForwardingFileSystem::ForwardingFileSystem(std::unique_ptr<FileSystem> system)
    : system_(std::move(system)) {}

NativeFile ForwardingFileSystem::OpenForReading(const std::string& path) {
  return system_->OpenForReading(path);
}

NativeFile ForwardingFileSystem::OpenForReadBack(const std::string& path) {
  return system_->OpenForReadBack(path);
}

NativeFile ForwardingFileSystem::CreateAlways(const std::string& path) {
  return system_->CreateAlways(path);
}

ByteCount ForwardingFileSystem::Size(NativeFile file) {
  return system_->Size(file);
}

std::size_t ForwardingFileSystem::Read(NativeFile file, std::span<std::byte> buffer) {
  return system_->Read(file, buffer);
}

void ForwardingFileSystem::Write(NativeFile file, std::span<const std::byte> bytes) {
  system_->Write(file, bytes);
}

// The wrapped system opens, reads and closes by its own methods, so these bytes do not pass
// through Read of this object.
std::size_t ForwardingFileSystem::ReadStart(const std::string& path, std::span<std::byte> buffer) {
  return system_->ReadStart(path, buffer);
}

std::optional<ByteCount> ForwardingFileSystem::SizeOf(const std::string& path) {
  return system_->SizeOf(path);
}

// The wrapped system may keep the size it found here for the next Size, which works because both
// calls reach the same object.
bool ForwardingFileSystem::StillNames(const std::string& path, NativeFile file) {
  return system_->StillNames(path, file);
}

std::size_t ForwardingFileSystem::FilesToHoldOpen() {
  return system_->FilesToHoldOpen();
}

// Passed on whole so that a system able to move blocks in one step still does. The bytes pass
// neither Read nor Write of this object, so a change to those two alone does not touch copies.
std::size_t ForwardingFileSystem::CopyBlocks(NativeFile source, NativeFile target,
                                             std::size_t length) {
  return system_->CopyBlocks(source, target, length);
}

std::size_t ForwardingFileSystem::CopyBlocksSeen(NativeFile source, NativeFile target,
                                                 std::size_t length, const MoveWatcher& watcher) {
  return system_->CopyBlocksSeen(source, target, length, watcher);
}

// Must be answered by the same object that runs CopyBlocks; the default would say false even where
// the system moves the blocks itself.
bool ForwardingFileSystem::MovesBetweenFiles(NativeFile source, NativeFile target) const {
  return system_->MovesBetweenFiles(source, target);
}

// The default does nothing, so without this call written data would not be waited for and a failed
// device write would not be raised here.
void ForwardingFileSystem::WriteBack(NativeFile file) {
  system_->WriteBack(file);
}

bool ForwardingFileSystem::HasDevice(NativeFile file) {
  return system_->HasDevice(file);
}

bool ForwardingFileSystem::WriteBackWaitsForAll() const {
  return system_->WriteBackWaitsForAll();
}

std::optional<bool> ForwardingFileSystem::StillWriting(NativeFile file, ByteCount offset,
                                                       ByteCount length) {
  return system_->StillWriting(file, offset, length);
}

// As with WriteBack, the default would return at once with nothing flushed.
void ForwardingFileSystem::Flush(NativeFile file) {
  system_->Flush(file);
}

bool ForwardingFileSystem::StartFlush(NativeFile file) {
  return system_->StartFlush(file);
}

// Only the object that was given StartFlush can know of that flush, so the two must go to the same
// place.
bool ForwardingFileSystem::Flushing(NativeFile file) {
  return system_->Flushing(file);
}

void ForwardingFileSystem::FlushEntry(NativeFile file, const std::string& path) {
  system_->FlushEntry(file, path);
}

void ForwardingFileSystem::Close(NativeFile file) {
  system_->Close(file);
}

VolumeRoom ForwardingFileSystem::RoomFor(const std::string& path) {
  return system_->RoomFor(path);
}

// The default calls any volume fixed, which would hide a USB stick or a network share.
VolumeKind ForwardingFileSystem::KindOfVolume(const std::string& path) {
  return system_->KindOfVolume(path);
}

std::optional<FileIdentity> ForwardingFileSystem::Identify(const std::string& path) {
  return system_->Identify(path);
}

FileIdentity ForwardingFileSystem::IdentityOf(NativeFile file) {
  return system_->IdentityOf(file);
}

std::vector<std::string> ForwardingFileSystem::ListFiles(const std::string& directory) {
  return system_->ListFiles(directory);
}

// The default would list the names without sizes and leave each to be looked up by path.
std::vector<FileSystem::ListedFile> ForwardingFileSystem::ListFilesWithSizes(
    const std::string& directory) {
  return system_->ListFilesWithSizes(directory);
}

std::unique_ptr<DirectoryWatch> ForwardingFileSystem::WatchDirectory(const std::string& directory) {
  return system_->WatchDirectory(directory);
}

std::vector<std::string> ForwardingFileSystem::ListSubdirectories(const std::string& directory) {
  return system_->ListSubdirectories(directory);
}

std::string ForwardingFileSystem::CurrentDirectory() {
  return system_->CurrentDirectory();
}

std::string ForwardingFileSystem::KnownCurrentDirectory() {
  return system_->KnownCurrentDirectory();
}

std::string ForwardingFileSystem::FullPathOf(const std::string& name) {
  return system_->FullPathOf(name);
}

std::string ForwardingFileSystem::PathFrom(const std::string& directory,
                                           const std::string& written) {
  return system_->PathFrom(directory, written);
}

bool ForwardingFileSystem::HasFolder(std::string_view name) const {
  return system_->HasFolder(name);
}

std::string ForwardingFileSystem::HomeDirectory() {
  return system_->HomeDirectory();
}

// Leaves out the base's ChangeDirectory, which would record the directory in this object's own map
// as well.
std::string ForwardingFileSystem::ChangeDirectory(const std::string& path) {
  return MakeCurrent(path);
}

// Calls the wrapped ChangeDirectory, not its MakeCurrent, because the former also records the
// directory under its drive.
std::string ForwardingFileSystem::MakeCurrent(const std::string& path) {
  return system_->ChangeDirectory(path);
}

std::vector<Drive> ForwardingFileSystem::Drives() {
  return system_->Drives();
}

std::string ForwardingFileSystem::DriveOf(const std::string& directory) {
  return system_->DriveOf(directory);
}

// This object's own map stays empty, so the base's version would answer with the root whatever
// directory had been visited.
std::string ForwardingFileSystem::CurrentDirectoryOfDrive(const std::string& root) {
  return system_->CurrentDirectoryOfDrive(root);
}

std::string ForwardingFileSystem::ParentOf(const std::string& directory) {
  return system_->ParentOf(directory);
}

std::string ForwardingFileSystem::Subdirectory(const std::string& directory,
                                               const std::string& name) {
  return system_->Subdirectory(directory, name);
}

std::string_view ForwardingFileSystem::PathDelimiter() const {
  return system_->PathDelimiter();
}

}  // namespace kit

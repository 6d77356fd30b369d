// Why a file could not be written, as the system shows it once the write has failed: the disk (its
// file system) full, the size a file of this process may have reached (a limit set on it), or a
// folder this process may not write in (the folder's mode, or a file system mounted read-only); else
// not known. The safe writer notes the reason of every write that did not land, so that the
// message of a save that failed can say why before it says which files.
#pragma once

#include <filesystem>

enum class qvWriteFailure : int { None = 0, Unknown, DiskFull, FileSizeLimit, FolderReadOnly, FileSystemReadOnly };

namespace QvWriteFailure {
// What stopped the write of wfsWritten: the file as far as it was written, or the path it was to
// have when it was never made.
qvWriteFailure Get_eWhy(const std::filesystem::path& wfsWritten) noexcept;
// Notes why the write of wfsWritten failed as this thread's last failure; a reason known is kept
// over a later one not known, so that the files given up after a full disk still say it.
void Note(const std::filesystem::path& wfsWritten) noexcept;
qvWriteFailure Get_eLast() noexcept;
void Forget() noexcept;
// The reason in the words of a message, "the disk is full", "the file size limit was reached", "the
// folder is read-only" or "the file system is read-only"; empty when it is not known.
const wchar_t* Get_wszReason(qvWriteFailure eFailure) noexcept;
}  // namespace QvWriteFailure

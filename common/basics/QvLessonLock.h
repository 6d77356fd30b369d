// One lesson, one writer: the lock file a copy of the program holds in the lesson folder it has
// open, as desktop office suites hold theirs, and the lessons this process has open read-only.
//
// The lock file is ".~lock.lesson#" in the lesson folder: UTF-8 lines "key=value", in this order,
// keys unknown to a reader ignored:
//   holder=<the user's login name>
//   host=<the host's name>
//   process=<the holding process's id>
//   start=<the process's start, in clock ticks after the host's boot, as /proc/<id>/stat gives it>
//   boot=<the host's boot id>
//   time=<when it was taken, UTC, as 2027-01-02T05:36:02Z>
//   folder=<the lesson folder's device and inode, as "2049:131077">
// A lock of this host whose process is gone (no such process, another process under its id, or a
// boot since) is taken over without a word, so that a program killed leaves no lock that blocks. A
// file that names no host or process holds nothing. A lock that names another folder than the one
// it lies in came with a copy of the lesson (copied while it was open) and holds nothing either. The lock file is not part of the lesson: the
// save, the open's sweep and every list of the lesson's files leave it alone.
// Main thread only, as the opens and saves that use it are, but Get_bReadOnly, which any thread's
// change of the file system asks.
#pragma once

#include <filesystem>
#include <string>

namespace QvLessonLock {

constexpr const char* kszFileName = ".~lock.lesson#";
bool Get_bLockFileName(const std::filesystem::path& fsName);

// Who holds a lock, as its file says.
struct qvHolder {
  std::string szHolder;
  std::string szHost;
  long nProcess = 0;
  unsigned long long nStart = 0;
  std::string szBoot;
  std::string szTime;
  std::string szFolder;  // empty in a lock of an earlier version, which holds whatever folder it lies in
};

// The file's text for a holder, and the holder a text names; false for a text that names no host
// or process.
std::string Get_szText(const qvHolder& holder);
bool Get_bHolder(const std::string& szText, qvHolder* pHolder);
// This process as a holder, taken now.
qvHolder Get_holderHere();
// Whether the holder's lock still keeps others out: one of another host always (its process
// cannot be asked), one of this host while its process runs since the same boot.
bool Get_bLive(const qvHolder& holder);
// The holder in the alert's words: "anna on host "studio" (process 4711) since 2027-01-02T05:36:02Z".
std::wstring Get_wszHolder(const qvHolder& holder);

enum class qvTake { Taken, HeldByOther, Failed };
// Takes the lesson's lock for this process: made whole or not at all, a dead holder's replaced.
// HeldByOther with the live holder in *pOther; Failed when the folder takes no file (the lesson is
// then opened without one, as a read-only medium's is).
qvTake Take(const std::filesystem::path& fsLesson, qvHolder* pOther);
// Removes the lesson's lock when this process holds it; another's stays.
void Release(const std::filesystem::path& fsLesson);

// The lesson this process now has open: the lock it holds in it is kept, every other lock it holds
// is released, and the lesson is marked read-only or not; an empty path lets every lock go (a new
// lesson). Locks still held are released when the process ends.
void Keep_Only(const std::filesystem::path& fsLesson, bool bReadOnly);
// A lesson about to be read read-only: nothing may be written, renamed or removed in it from now.
void Set_ReadOnly(const std::filesystem::path& fsLesson, bool bReadOnly);
// Whether the path lies in a lesson open read-only (QvLessonBounds refuses every change there).
bool Get_bReadOnly(const std::filesystem::path& fsPath);

// An open the teacher cancelled at the question of a lesson held by another copy: noted by the
// open, taken (and forgotten) by the command that asked for it, which then alerts nothing.
void Note_OpenCancelled();
bool Take_bOpenCancelled();

}  // namespace QvLessonLock

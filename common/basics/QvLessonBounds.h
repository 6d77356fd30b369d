// The bounds of a lesson's folder for what the program changes on the disk. A lesson comes from
// other people (a colleague's folder, an archive), and a link or a mounted folder in it must not
// carry a write, a rename or a removal out of it: every change under a lesson folder asks here
// first, and what is refused is told once, for the operation that asked, naming the lesson and the
// way out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace QvLessonBounds {

// The outermost folder above the path named as a lesson (".lesson", in any case), by the path's
// own words made absolute; empty when there is none.
std::filesystem::path Get_fsLessonOf(const std::filesystem::path& fsPath);

// Where the path leaves the folder on its way down from it: the first entry below the folder, the
// path itself included, that is a link (wherever it leads, into the lesson as well), a folder
// mounted there (a bind of the lesson's parent is one), or "..". Empty when every entry on the way
// is a plain folder or file of the folder's own mount, or is not there yet (the program makes it
// so). A path that does not lie below the folder by its words is its own way out.
std::filesystem::path Get_fsWayOut(const std::filesystem::path& fsFolder, const std::filesystem::path& fsPath);
// The same from the path's own lesson (Get_fsLessonOf); empty below no lesson. Notes nothing.
std::filesystem::path Get_fsWayOut(const std::filesystem::path& fsPath);

// The way out in an alert's words: where it lies, quoted, from the folder, and what it is ("a
// link", "a folder mounted there", "a path that climbs out of it"); both empty when there is none.
// An operation that tells what it left undone names the way out with it. Notes nothing.
struct qvWayOutShown {
  std::wstring wszWhere;
  std::wstring wszWhat;
};
qvWayOutShown Get_WayOutShown(const std::filesystem::path& fsFolder, const std::filesystem::path& fsPath);
qvWayOutShown Get_WayOutShown(const std::filesystem::path& fsPath);

// Whether the program may write, rename or remove at the path: below no lesson folder, or inside
// the one above it (Get_fsLessonOf); with a folder named, inside that folder. A refusal is noted,
// for the operation's one alert (QvScopeLessonBounds).
bool Get_bMayChange(const std::filesystem::path& fsPath);
bool Get_bMayChange(const std::filesystem::path& fsFolder, const std::filesystem::path& fsPath);

// The file system's changes, each asked first: a refused one changes nothing, is noted, and
// answers as a failure whose error Get_bRefused tells apart. A removal of nothing is no change and
// is never refused.
bool Remove(const std::filesystem::path& fsPath, std::error_code& ec);
std::uintmax_t RemoveAll(const std::filesystem::path& fsPath, std::error_code& ec);
void Rename(const std::filesystem::path& fsFrom, const std::filesystem::path& fsTo, std::error_code& ec);
bool CopyFile(const std::filesystem::path& fsFrom, const std::filesystem::path& fsTo,
              std::filesystem::copy_options eOptions, std::error_code& ec);
bool CreateDirectories(const std::filesystem::path& fsPath, std::error_code& ec);

// Whether an error is one of these refusals: the operation's alert tells it, so the caller's own
// alert of a failure is not shown for it.
bool Get_bRefused(const std::error_code& ec);

}  // namespace QvLessonBounds

// Held around one operation on a lesson (a command, an open, a save): the refusals noted in its
// thread meanwhile make one alert at the end of the outermost scope, naming each lesson and each
// way out once. A refusal noted outside every scope is alerted at once, on the main thread, the
// first time its way out is met in the process (logged after).
class QvScopeLessonBounds {
public:
  QvScopeLessonBounds();
  ~QvScopeLessonBounds();
  QvScopeLessonBounds(const QvScopeLessonBounds&) = delete;
  QvScopeLessonBounds& operator=(const QvScopeLessonBounds&) = delete;

  // The alert's text for the refusals noted in the thread's scopes so far, which are then
  // forgotten: an operation that fails says it in its own alert, and the scope's end says
  // nothing more. Empty when nothing was refused.
  static std::wstring Take_wszRefusals();
  // The same text with a space before it, to end another alert; empty when nothing was refused.
  static std::wstring Take_wszAppended();
  // A refusal of the operation told in words of its own (a media file of a lesson's index that lies
  // outside it was not opened): a sentence of the operation's one alert, before its ways out; outside
  // every scope, an alert at once.
  static void Note_wszRefusal(const std::wstring& wszSentence);
  // The refusals noted so far in the thread's scopes.
  static std::size_t Get_nRefusals();
};

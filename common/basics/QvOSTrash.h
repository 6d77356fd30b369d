// The user's Trash as the freedesktop desktops keep it: "$XDG_DATA_HOME/Trash" (else
// "~/.local/share/Trash"), each trashed file or folder under "files/" with a name of its own and
// described in "info/<name>.trashinfo", so that file managers and trash-cli list and restore it.
// The OS adaptor's Trash operations are built on these; they hold no state and take no lock.
#pragma once

#include <filesystem>
#include <string>

namespace QvOSTrash {

// The Trash folder of the user (it need not exist yet).
std::filesystem::path Get_fsTrashFolder();

// Moves the file or folder into the Trash: its description is written first under a name no other
// entry has, then the object is renamed into "files/", or copied whole and then removed when the
// Trash is on another file system. True with the path it has in the Trash; false, with the reason
// and nothing left behind in the Trash, when it cannot be trashed (the object stays where it was).
bool MoveToTrash(const std::filesystem::path& fsPath, std::filesystem::path* pfsTrashed, std::string* pszError);

// Moves a trashed object back to its former path and removes its description. An object already
// at the former path is never replaced: false with the reason, and the trashed one stays.
bool RestoreFromTrash(const std::filesystem::path& fsTrashed, const std::filesystem::path& fsPath,
                      std::string* pszError);

// The "Path=" value of a description: the absolute path with every byte outside the unreserved
// characters and "/" written as "%XX".
std::string Get_szEncodedPath(const std::filesystem::path& fsPath);

}  // namespace QvOSTrash

// Where the running program lies: br_init reads the executable's path from /proc once asked to, and
// QvFindShipped finds from it the files the program ships (its modules, its resources). Until br_init
// has found a path, the folder query answers its default.
// Implemented in QvExeLocation.cpp. Any thread: the path is held under a lock.
#pragma once

#include <optional>
#include <string>

// Why br_init found no path.
enum qvBrInitError : int {
  QV_BRINITERROR_NOMEM = 0,     // no buffer could be had
  QV_BRINITERROR_OPEN_MAPS,     // "/proc/self/maps" cannot be opened
  QV_BRINITERROR_READ_MAPS,     // its first line cannot be read
  QV_BRINITERROR_INVALID_MAPS,  // its first line is not a mapping of a file
};

// Reads the executable's path from "/proc/self/exe", else from the first mapping of
// "/proc/self/maps". False (and the reason, when asked) when neither names it: the path is then
// none again.
bool br_init(qvBrInitError* peError);
// Forgets the path, as at start (the process-state reset).
void br_forget();

// The known executable's folder, or, when no path is known, a copy of the default (none for a none
// default).
std::optional<std::string> br_find_exe_dir(const char* szDefault);

// The first text, a "/" unless it is empty or ends with one, then the second.
std::string br_build_path(const std::string& szDir, const std::string& szFile);
// The folder part: "." without any "/", else the text before the run of slashes that ends at the
// last "/" ("/" when nothing is left): "a//b" gives "a", "/app" gives "/". None gives none.
std::optional<std::string> br_dirname(const char* szPath);

// Where the program finds a file or folder it ships (a module of its own, its resources), in this
// order: the path the environment variable names, when it is set and not empty; for a program that
// lies in a folder named "bin" (installed, <prefix>/bin/quirabelle), szInstalled under its prefix,
// wherever that tree was copied or unpacked, and whether or not the file is there (a missing one is
// then named where it belongs); else szBuilt, the build's own place, which the program in its build
// tree and the test programs (no path known) find.
std::string QvFindShipped(const char* szVariable, const char* szInstalled, const char* szBuilt);
// The same for the program at oszExe (none: not known) rather than the one br_init found.
std::string QvFindShippedFor(const std::optional<std::string>& oszExe, const char* szVariable, const char* szInstalled,
                             const char* szBuilt);

// Where the running program lies: the executable-location functions, which read the path of the
// executable (or of the library holding them) from /proc once asked to, and the folders derived
// from it. Until br_init or br_init_lib has found a path, every folder query answers its default.
// Beside them, where the program finds the files it ships (QvFindShipped).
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
// Reads the path of the mapped file holding these functions (the program, or the shared library
// they were linked into) from "/proc/self/maps".
bool br_init_lib();

// Each answers the folder derived from the known path, or, when no path is known, a copy of the
// default (none for a none default).
std::optional<std::string> br_find_exe(const char* szDefault);
std::optional<std::string> br_find_exe_dir(const char* szDefault);
std::optional<std::string> br_find_prefix(const char* szDefault);
std::optional<std::string> br_find_bin_dir(const char* szDefault);
std::optional<std::string> br_find_sbin_dir(const char* szDefault);
std::optional<std::string> br_find_data_dir(const char* szDefault);
std::optional<std::string> br_find_locale_dir(const char* szDefault);
std::optional<std::string> br_find_lib_dir(const char* szDefault);
std::optional<std::string> br_find_libexec_dir(const char* szDefault);
std::optional<std::string> br_find_etc_dir(const char* szDefault);

// The first text, a "/" unless it is empty or ends with one, then the second.
std::string br_build_path(const std::string& szDir, const std::string& szFile);
// The first text followed by the second, a none text counting as empty.
std::string br_strcat(const char* sz1, const char* sz2);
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

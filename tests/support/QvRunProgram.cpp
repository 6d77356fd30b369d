/*
 * Runs another program to its end and returns what it printed, collected in a temporary file; the
 * Python helper builds on this to turn a script's printed lines into rows of numbers.
 */
#include "support/QvRunProgram.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

// The status is waitpid's raw value, so an exit code of 1 reads as 256; it stays -1 when nothing
// was started.
std::string QvRunProgram(const std::vector<std::string>& vszArgs, int* piStatus, bool bWithErrors) {
  *piStatus = -1;
  if (vszArgs.empty()) return {};
  char szOut[] = "/tmp/qv_run_XXXXXX";
  const int fd = mkstemp(szOut);
  if (fd < 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The output goes to a file and not a pipe, so a child that prints much cannot block while the
  // parent waits.
  posix_spawn_file_actions_adddup2(&actions, fd, 1);
  if (bWithErrors) posix_spawn_file_actions_adddup2(&actions, fd, 2);
  std::vector<char*> argv;
  for (const std::string& sz : vszArgs) argv.push_back(const_cast<char*>(sz.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so the first argument must be a path to the program.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, piStatus, 0);
  posix_spawn_file_actions_destroy(&actions);
  close(fd);
  std::ifstream in(szOut);
  const std::string szText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(szOut);
  return szText;
}

std::vector<std::vector<double>> QvRunPythonRows(const char* szScript, const std::vector<std::string>& vArgs) {
  std::vector<std::string> vCmd = {"/usr/bin/python3", "-c", szScript};
  vCmd.insert(vCmd.end(), vArgs.begin(), vArgs.end());
  int iStatus = -1;
  const std::string szOut = QvRunProgram(vCmd, &iStatus, false);
  std::vector<std::vector<double>> vRows;
  // A script that fails gives no rows, whatever it printed before.
  if (iStatus != 0) return vRows;
  std::istringstream is(szOut);
  std::string szLine;
  while (std::getline(is, szLine)) {
    // Reading stops at the first word that is no number: "1 2.5 x 3" gives {1, 2.5}, and a blank
    // line gives an empty row.
    std::istringstream ls(szLine);
    std::vector<double> v;
    double f;
    while (ls >> f) v.push_back(f);
    vRows.push_back(v);
  }
  return vRows;
}

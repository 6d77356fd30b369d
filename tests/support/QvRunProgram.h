// Running the outside programs that tests check our files with (soxi, midicsv, mido, ffprobe…).
#pragma once

#include <string>
#include <vector>

// Runs the program (an absolute path, then its arguments) without a shell and waits for it. Its
// standard output comes back, its standard error too when bWithErrors; its wait status goes to
// *piStatus (-1 when it could not be started).
std::string QvRunProgram(const std::vector<std::string>& vszArgs, int* piStatus, bool bWithErrors = true);

// The rows of numbers a python3 script (/usr/bin/python3 -c, then the arguments) prints, one vector
// a line; empty when it cannot run or ends with an error.
std::vector<std::vector<double>> QvRunPythonRows(const char* szScript, const std::vector<std::string>& vArgs);

// Whether a path names a file a reader may open: a regular file, after links, outside the
// kernel's own trees. A pipe or a device named in a lesson would block a read for ever, and the
// files of /proc and /sys pass for regular files while they hold the process's own state (its
// environment among them), which no lesson may take in.
#pragma once

#include <filesystem>
#include <string>

// True for a regular file a reader may open; otherwise false, with the reason (a phrase that ends
// a sentence "... cannot be read: <reason>") in *pwszWhy when given.
bool QvIsReadableFile(const std::filesystem::path& fsPath, std::wstring* pwszWhy = nullptr);

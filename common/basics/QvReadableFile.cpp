// The one test of a file before a reader opens it.
#include "basics/QvReadableFile.h"

#include <system_error>

namespace {
// The kernel's trees: every file in them reads the process's or the machine's live state.
bool Get_bKernelTree(const std::filesystem::path& fsCanonical) {
  auto it = fsCanonical.begin();
  if (it == fsCanonical.end() || *it != "/") return false;
  if (++it == fsCanonical.end()) return false;
  return *it == "proc" || *it == "sys" || *it == "dev";
}
}  // namespace

bool QvIsReadableFile(const std::filesystem::path& fsPath, std::wstring* pwszWhy) {
  const auto refuse = [pwszWhy](const wchar_t* wszWhy) {
    if (pwszWhy) *pwszWhy = wszWhy;
    return false;
  };
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(fsPath, ec);
  if (ec || !std::filesystem::exists(status)) return refuse(L"it does not exist");
  if (!std::filesystem::is_regular_file(status)) return refuse(L"it is not a regular file");
  const std::filesystem::path fsCanonical = std::filesystem::canonical(fsPath, ec);
  if (ec) return refuse(L"it does not exist");
  if (Get_bKernelTree(fsCanonical)) return refuse(L"it is a file of the system's own, not a regular file");
  return true;
}

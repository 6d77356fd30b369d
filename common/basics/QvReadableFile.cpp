// The one test of a file before a reader reads it, made of the open file.
#include "basics/QvReadableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "basics/QvUtf8.h"

namespace {
// The kernel's trees: every file in them reads the process's or the machine's live state.
bool Get_bKernelTree(const std::filesystem::path& fsCanonical) {
  auto it = fsCanonical.begin();
  if (it == fsCanonical.end() || *it != "/") return false;
  if (++it == fsCanonical.end()) return false;
  return *it == "proc" || *it == "sys" || *it == "dev";
}

// Where the open file lies, links resolved: the kernel names it for the descriptor, whatever the
// path now names; without /proc, the path's own resolution.
std::filesystem::path OpenFilePath(int iDescriptor, const std::filesystem::path& fsPath) {
  std::error_code ec;
  const std::filesystem::path fsLink = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(iDescriptor), ec);
  if (!ec && fsLink.is_absolute()) return fsLink;
  const std::filesystem::path fsCanonical = std::filesystem::canonical(fsPath, ec);
  return ec ? std::filesystem::path() : fsCanonical;
}
}  // namespace

bool QvIsReadableFile(const std::filesystem::path& fsPath, std::wstring* pwszWhy) {
  const QvReadableFile file(fsPath);
  if (pwszWhy) *pwszWhy = file.Get_wszWhy();
  return file.Get_bOpen();
}

QvReadableFile::QvReadableFile(const std::filesystem::path& fsPath) {
  if (const wchar_t* wszWhy = Open(fsPath)) m_wszWhy = wszWhy;
}

const wchar_t* QvReadableFile::Open(const std::filesystem::path& fsPath) {
  // A path that names no regular file now is not opened: a device's open may act (a tape
  // rewinds), and the test after the open catches a file swapped in meanwhile.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(fsPath, ec);
  if (ec || !std::filesystem::exists(status)) return L"it does not exist";
  if (!std::filesystem::is_regular_file(status)) return L"it is not a regular file";
  const int iDescriptor = ::open(fsPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (iDescriptor < 0) {
    if (errno == ENOENT) return L"it does not exist";
    m_wszWhy = L"it cannot be opened (" + QvUtf8::Decode(std::generic_category().message(errno)) + L")";
    return nullptr;
  }
  struct stat st {};
  const wchar_t* wszWhy = nullptr;
  if (::fstat(iDescriptor, &st) != 0 || !S_ISREG(st.st_mode))
    wszWhy = L"it is not a regular file";
  else if (const std::filesystem::path fsOpen = OpenFilePath(iDescriptor, fsPath); fsOpen.empty())
    wszWhy = L"it does not exist";
  else if (Get_bKernelTree(fsOpen))
    wszWhy = L"it is a file of the system's own, not a regular file";
  if (wszWhy) {
    ::close(iDescriptor);
    return wszWhy;
  }
  // A regular file never blocks; reads through the descriptor are the ordinary kind.
  const int iFlags = ::fcntl(iDescriptor, F_GETFL);
  if (iFlags >= 0) ::fcntl(iDescriptor, F_SETFL, iFlags & ~O_NONBLOCK);
  m_iDescriptor = iDescriptor;
  m_nSize = static_cast<std::uintmax_t>(st.st_size);
  return nullptr;
}

QvReadableFile::~QvReadableFile() {
  if (m_iDescriptor >= 0) ::close(m_iDescriptor);
}

int QvReadableFile::Release() {
  const int iDescriptor = m_iDescriptor;
  m_iDescriptor = -1;
  return iDescriptor;
}

bool QvReadableFile::Read_All(std::string* pszBytes, std::uintmax_t nMaxBytes, std::wstring* pwszWhy) {
  const auto fail = [pwszWhy](std::wstring wszWhy) {
    if (pwszWhy) *pwszWhy = std::move(wszWhy);
    return false;
  };
  if (m_iDescriptor < 0) return fail(m_wszWhy);
  const std::wstring wszTooLarge = L"it is larger than " + std::to_wstring(nMaxBytes >> 20) + L" MB";
  if (m_nSize > nMaxBytes) return fail(wszTooLarge);
  const std::size_t nStart = pszBytes->size();
  pszBytes->reserve(nStart + static_cast<std::size_t>(m_nSize));
  char acChunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(m_iDescriptor, acChunk, sizeof acChunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(L"it cannot be read (" + QvUtf8::Decode(std::generic_category().message(errno)) + L")");
    if (n == 0) return true;
    if (pszBytes->size() - nStart + static_cast<std::size_t>(n) > nMaxBytes) {
      pszBytes->resize(nStart);
      return fail(wszTooLarge);
    }
    pszBytes->append(acChunk, static_cast<std::size_t>(n));
  }
}

// Whether a path names a file a reader may open: a regular file, after links, outside the
// kernel's own trees. A pipe or a device named in a lesson would block a read for ever, and the
// files of /proc and /sys pass for regular files while they hold the process's own state (its
// environment among them), which no lesson may take in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// True for a regular file a reader may open; otherwise false, with the reason (a phrase that ends
// a sentence "... cannot be read: <reason>") in *pwszWhy when given. A reader does not open the
// path after this test (the file may be swapped in between): it reads through a QvReadableFile.
bool QvIsReadableFile(const std::filesystem::path& fsPath, std::wstring* pwszWhy = nullptr);

// A file opened for reading, then tested: the open does not wait (a pipe swapped in for the file
// after the path was looked at would block an open that waits for its writer), and the test is
// made of the open file itself, so what is read is what was tested. Closed at the scope's end.
class QvReadableFile {
public:
  explicit QvReadableFile(const std::filesystem::path& fsPath);
  ~QvReadableFile();
  QvReadableFile(const QvReadableFile&) = delete;
  QvReadableFile& operator=(const QvReadableFile&) = delete;

  // Open and a regular file outside the kernel's trees; otherwise the reason, as QvIsReadableFile
  // gives it.
  bool Get_bOpen() const { return m_iDescriptor >= 0; }
  const std::wstring& Get_wszWhy() const { return m_wszWhy; }
  // The file's size when it was opened.
  std::uintmax_t Get_nSize() const { return m_nSize; }
  // The descriptor, still the scope's to close.
  int Get_iDescriptor() const { return m_iDescriptor; }
  // The descriptor, now the caller's to close; the scope no longer closes it.
  int Release();

  // The whole file's bytes appended to *pszBytes, when it holds at most nMaxBytes (a file that
  // grows past them while read is refused alike). False otherwise, or when a read fails, with the
  // reason ("it is larger than ...", "it cannot be read: ...") in *pwszWhy.
  bool Read_All(std::string* pszBytes, std::uintmax_t nMaxBytes, std::wstring* pwszWhy);

private:
  // The reason the file is not read, or nullptr (opened, or m_wszWhy already says why).
  const wchar_t* Open(const std::filesystem::path& fsPath);

  int m_iDescriptor = -1;
  std::uintmax_t m_nSize = 0;
  std::wstring m_wszWhy;
};

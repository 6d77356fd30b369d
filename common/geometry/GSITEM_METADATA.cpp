// What the item base builds on an item's metadata storage (the panel text, the one-line file form
// and access by key), the item's path relative to a folder, and the age of its media preview.
//
// File form of an entry: key "|" value, where "\" escapes a backslash, a bar and white space at
// either end of the key or value; everything else is stored as it is. Texts written before the
// escapes existed read the same, except that a bar inside an old value now stays in the value and
// a doubled backslash reads as one.
#include "geometry/GSITEM.h"

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "geometry/GSITEM_HOST.h"

#include <boost/filesystem/path.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <locale>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// ---- Metadata ----------------------------------------------------------------------------------

bool IsBlank(wchar_t c) { return std::isspace(c, std::locale()); }

bool IsEscapable(wchar_t c) { return c == L'\\' || c == L'|' || IsBlank(c); }

std::wstring Escaped(const std::wstring& wszText) {
  std::size_t ziFirst = 0;
  while (ziFirst < wszText.size() && IsBlank(wszText[ziFirst])) ++ziFirst;
  std::size_t ziEnd = wszText.size();
  while (ziEnd > ziFirst && IsBlank(wszText[ziEnd - 1])) --ziEnd;
  std::wstring wszOut;
  for (std::size_t k = 0; k < wszText.size(); ++k) {
    const wchar_t c = wszText[k];
    // Inner blanks survive the reader's trimming on their own; only the outer ones need a guard.
    if (c == L'\\' || c == L'|' || (IsBlank(c) && (k < ziFirst || k >= ziEnd))) wszOut += L'\\';
    wszOut += c;
  }
  return wszOut;
}

// The text with its escapes undone and its unescaped outer blanks dropped. A backslash before any
// other character is an ordinary character, as it was in texts written before the escapes.
std::wstring Unescaped(const std::wstring& wszText) {
  std::vector<std::pair<wchar_t, bool>> vChars;  // character, escaped
  for (std::size_t k = 0; k < wszText.size(); ++k) {
    if (wszText[k] == L'\\' && k + 1 < wszText.size() && IsEscapable(wszText[k + 1])) {
      vChars.emplace_back(wszText[++k], true);
    } else {
      vChars.emplace_back(wszText[k], false);
    }
  }
  std::size_t ziFirst = 0;
  while (ziFirst < vChars.size() && !vChars[ziFirst].second && IsBlank(vChars[ziFirst].first)) ++ziFirst;
  std::size_t ziEnd = vChars.size();
  while (ziEnd > ziFirst && !vChars[ziEnd - 1].second && IsBlank(vChars[ziEnd - 1].first)) --ziEnd;
  std::wstring wszOut;
  for (std::size_t k = ziFirst; k < ziEnd; ++k) wszOut += vChars[k].first;
  return wszOut;
}

// The position of the first bar that is not escaped; npos when there is none.
std::size_t KeyValueBar(const std::wstring& wszLine) {
  for (std::size_t k = 0; k < wszLine.size(); ++k) {
    if (wszLine[k] == L'\\' && k + 1 < wszLine.size() && IsEscapable(wszLine[k + 1]))
      ++k;
    else if (wszLine[k] == L'|')
      return k;
  }
  return std::wstring::npos;
}

// ---- Paths -------------------------------------------------------------------------------------
// The item interface passes Boost paths; the work is done on std::filesystem paths over the same
// native (UTF-8) bytes, so no locale conversion can lose a character.

std::filesystem::path ToStd(const boost::filesystem::path& wfs) { return std::filesystem::path(wfs.native()); }

boost::filesystem::path ToBoost(const std::filesystem::path& fs) { return boost::filesystem::path(fs.native()); }

std::wstring ToText(const boost::filesystem::path& wfs) { return QvUtf8::Decode(wfs.native()); }

// Lexically normal, without a trailing separator (the root keeps its own).
std::filesystem::path Normal(const boost::filesystem::path& wfs) {
  std::filesystem::path fs = ToStd(wfs).lexically_normal();
  if (!fs.has_filename() && fs.has_relative_path()) fs = fs.parent_path();
  return fs;
}

// Seconds since the epoch of a file time. The file clock's epoch lies a whole number of seconds
// from the system clock's; rounding the measured offset removes the jitter of reading two clocks.
long SecondsSinceEpoch(std::filesystem::file_time_type ftTime) {
  using namespace std::chrono;
  const nanoseconds nsSystem = duration_cast<nanoseconds>(system_clock::now().time_since_epoch());
  const nanoseconds nsFile = duration_cast<nanoseconds>(std::filesystem::file_time_type::clock::now().time_since_epoch());
  const seconds sOffset = round<seconds>(nsSystem - nsFile);
  return static_cast<long>(floor<seconds>(duration_cast<nanoseconds>(ftTime.time_since_epoch()) + sOffset).count());
}

}  // namespace

// ---- Metadata keys ------------------------------------------------------------------------------

std::wstring QvItem::Get_wszMetaData(qvMetaData eKey) {
  static const std::wstring s_wszKeys[] = {L"TITLE",     L"SUBTITLE",    L"ARTIST",       L"ALBUM",   L"COMPOSER",
                                           L"COPYRIGHT", L"TRANSCRIBER", L"INSTRUCTIONS", L"COMMENTS"};
  const int zi = static_cast<int>(eKey);
  return zi >= 0 && zi < static_cast<int>(sizeof s_wszKeys / sizeof s_wszKeys[0]) ? s_wszKeys[zi] : std::wstring();
}

bool QvItem::Get_wszMetadata_Enum(qvMetaData eKey, std::wstring& wszValue) {
  return Get_wszMetadata(Get_wszMetaData(eKey).c_str(), wszValue);
}

void QvItem::Set_wszMetadata_Enum(qvMetaData eKey, const wchar_t* wszValue) {
  Set_wszMetadata(Get_wszMetaData(eKey).c_str(), wszValue ? wszValue : L"");
}

// ---- Metadata texts -----------------------------------------------------------------------------

// One tab-aligned line per entry: the values start in the same tab column after the longest key.
std::wstring QvItem::Get_wszMetadata_ForPanel() {
  const unsigned nEntries = Get_nMetadata();
  std::vector<std::pair<std::wstring, std::wstring>> vEntries;
  std::size_t nLongest = 0;
  for (unsigned zi = 0; zi < nEntries; ++zi) {
    std::wstring wszKey, wszValue;
    if (!Get_wszMetadata(zi, wszKey, wszValue)) continue;
    nLongest = std::max(nLongest, wszKey.size());
    vEntries.emplace_back(std::move(wszKey), std::move(wszValue));
  }
  if (vEntries.empty()) return L"No Metadata Defined";

  const long nTabColumn = static_cast<long>(nLongest / 4 + 1);
  std::wstring wszText;
  for (const std::pair<std::wstring, std::wstring>& entry : vEntries) {
    std::wstring wszLine = entry.first;
    if (entry.first == L"INSTRUCTIONS" || entry.first == L"SUBTITLE") wszLine += L'\t';
    const long nTabs = nTabColumn - static_cast<long>(wszLine.size() / 4);
    if (nTabs > 0) wszLine.append(static_cast<std::size_t>(nTabs), L'\t');
    wszLine += entry.second.empty() ? std::wstring(L"None") : entry.second;
    wszText += wszLine + L"\n";
  }
  return wszText;
}

std::wstring QvItem::Get_wszMetadata_ForIO(unsigned zi) {
  std::wstring wszKey, wszValue;
  if (!Get_wszMetadata(zi, wszKey, wszValue)) return std::wstring();
  return Escaped(wszKey) + L"|" + Escaped(wszValue);
}

// A line without a bar or with an empty key is not an entry and is ignored.
void QvItem::Add_wszMetadata_ForIO(std::wstring& wszLine) {
  const std::size_t ziBar = KeyValueBar(wszLine);
  if (ziBar == std::wstring::npos) return;
  const std::wstring wszKey = Unescaped(wszLine.substr(0, ziBar));
  if (wszKey.empty()) return;
  Set_wszMetadata(wszKey.c_str(), Unescaped(wszLine.substr(ziBar + 1)).c_str());
}

// ---- Paths relative to a folder -----------------------------------------------------------------

bool QvItem::Get_bJoinedRelativePath(const boost::filesystem::path& wfsFolder,
                                     const boost::filesystem::path& wfsRelative, boost::filesystem::path& wfsJoined) {
  const std::filesystem::path fsRelative = ToStd(wfsRelative).relative_path().lexically_normal();
  if (!fsRelative.empty() && *fsRelative.begin() == "..") return false;
  const std::filesystem::path fsFolder = Normal(wfsFolder);
  if (fsRelative.empty() || fsRelative == ".") {
    wfsJoined = ToBoost(fsFolder);
  } else {
    std::filesystem::path fsJoined = (fsFolder / fsRelative).lexically_normal();
    if (!fsJoined.has_filename() && fsJoined.has_relative_path()) fsJoined = fsJoined.parent_path();
    wfsJoined = ToBoost(fsJoined);
  }
  return true;
}

// A relative path comes from a project file: one that leaves its folder is refused, and the item
// keeps the path it had.
void QvItem::Set_wfsRelativePath(boost::filesystem::path wfsFolder, boost::filesystem::path wfsRelative) {
  boost::filesystem::path wfsJoined;
  if (!Get_bJoinedRelativePath(wfsFolder, wfsRelative, wfsJoined)) {
    QvSystemLog::Warning(L"Refused the relative path \"" + ToText(wfsRelative) + L"\": it leaves the folder \"" +
                         ToText(wfsFolder) + L"\"");
    return;
  }
  Set_wfsPath(wfsJoined);
}

// The path below the folder; a path that is not inside the folder is given whole.
boost::filesystem::path QvItem::Get_wfsRelativePath(boost::filesystem::path wfsFolder) {
  const boost::filesystem::path wfsPath = Get_wfsPath();
  if (wfsFolder.empty()) return wfsPath;
  const std::filesystem::path fsRelative = Normal(wfsPath).lexically_relative(Normal(wfsFolder));
  if (fsRelative.empty() || *fsRelative.begin() == "..") return wfsPath;
  return ToBoost(fsRelative);
}

// ---- Preview files ------------------------------------------------------------------------------

bool QvItem::Get_nLastPreviewWriteTime(qvPreview ePreview, long& nTime) {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spAssociatedMediaEntry();
  if (!spEntry) return false;
  const boost::filesystem::path wfsPreview = QvItemHost::Get_spItemHost()->Get_wfsPreviewPath(spEntry, ePreview);
  if (wfsPreview.empty()) return false;
  std::error_code ec;
  const std::filesystem::path fsPreview = ToStd(wfsPreview);
  if (!std::filesystem::exists(fsPreview, ec)) return false;
  const std::filesystem::file_time_type ftTime = std::filesystem::last_write_time(fsPreview, ec);
  if (ec) return false;
  nTime = SecondsSinceEpoch(ftTime);
  return true;
}

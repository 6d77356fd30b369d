// Case and white-space handling shared by the name-table parsers of QvGenericUtils.
#include "generic/base/GGENERIC_NAMETABLE.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <locale>

namespace qvnametable {

std::wstring Lowered(std::wstring wszText) {
  boost::algorithm::to_lower(wszText, std::locale());
  return wszText;
}

std::wstring TrimmedLowered(const wchar_t* wszText) {
  if (!wszText) return std::wstring();
  // Trimming comes before lowering and takes inner spaces as they are, so " Movie Image " becomes
  // "movie image".
  return Lowered(boost::algorithm::trim_copy(std::wstring(wszText), std::locale()));
}

std::wstring LoweredOnly(const wchar_t* wszText) { return wszText ? Lowered(wszText) : std::wstring(); }

// The text must already be lowered, since only the table's names are lowered here: "Text" would
// never match.
int Find(const std::wstring& wszPrepared, const wchar_t* const* awszNames, std::size_t nNames) {
  if (wszPrepared.empty()) return -1;
  for (std::size_t i = 0; i < nNames; ++i) {
    // Null and empty slots are skipped but still counted, so the index stays the enum value: "b"
    // in {"A", null, "B"} gives 2.
    if (awszNames[i] && *awszNames[i] && Lowered(awszNames[i]) == wszPrepared) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace qvnametable

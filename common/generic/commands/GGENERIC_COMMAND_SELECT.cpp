// The selection commands.
#include "generic/commands/GGENERIC_COMMAND_SELECT.h"

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"

#include <cwchar>

namespace {

// The bound is inclusive: 1023 is accepted, 1024 makes the caller refuse its whole list.
constexpr int kMaxNotationIndex = 1023;

// Case matters and nothing is refused: "Additive" or a misspelt mode replaces the selection.
bool Exclusive(const std::wstring& wszMode) { return wszMode != L"additive"; }

// The "|"-separated elements of a list, trimmed, empty ones dropped.
std::vector<std::wstring> Elements(const std::wstring& wszList) {
  std::vector<std::wstring> vwszElements;
  QvGenericUtilsParser::Get_vwszTokenizedString(wszList, L"|,", vwszElements);
  std::vector<std::wstring> vwszKept;
  for (const std::wstring& wsz : vwszElements)
    if (!wsz.empty()) vwszKept.push_back(wsz);
  // Positions count after the empty elements are gone, so "track||0" reads as "track", "0".
  return vwszKept;
}

// A whole integer; false for any other text.
bool ToInt(const std::wstring& wszText, long* piValue) {
  // Without this test an empty text would pass as 0, since the parse ends at once on the
  // terminator.
  if (wszText.empty()) return false;
  wchar_t* pEnd = nullptr;
  *piValue = std::wcstol(wszText.c_str(), &pEnd, 10);
  // The parse stops at the first character that is no digit, so "12x" fails here, though *piValue
  // already holds 12. A sign is accepted and an overflowing number comes back as the limit of
  // long, so callers must check the range themselves.
  return pEnd && *pEnd == L'\0';
}

// A null target stays null through the cast, so a missing project or slide reaches the caller as
// nothing found.
template <class T>
boost::shared_ptr<QvItem> AsItem(const boost::shared_ptr<T>& sp) {
  return boost::static_pointer_cast<QvItem>(sp);
}

// Null for a missing list, a negative index or one past the end; a list of three items answers 0
// to 2.
boost::shared_ptr<QvItem> At(const QvItemVector* pvItems, long zi) {
  if (!pvItems || zi < 0 || static_cast<std::size_t>(zi) >= pvItems->size()) return {};
  return (*pvItems)[static_cast<std::size_t>(zi)];
}

// The item a path's kind and index name below the current targets.
boost::shared_ptr<QvItem> FindByKind(const std::wstring& wszKind, long zi, const std::wstring& wszEncodedId) {
  // The kinds that name a current target ignore the index, yet the caller still demands one, as in
  // "slide|0".
  if (wszKind == L"library") return QvLibrary::Get_spLibrary();
  if (wszKind == L"project") return AsItem(QvLibrary::Get_spTargetProject());
  if (wszKind == L"slide") return AsItem(QvLibrary::Get_spTargetSlide());
  if (wszKind == L"geometry_top") return AsItem(QvLibrary::Get_spTarget_Top_Geometry());
  if (wszKind == L"moviecanvas") return AsItem(QvLibrary::Get_spTargetSlideCanvas());
  if (wszKind == L"geometry_instr") return AsItem(QvLibrary::Get_spTarget_Top_Geometry_Instrument());
  if (wszKind == L"moviecell") {
    const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
    const boost::shared_ptr<QvItem> spCell = spCanvas ? At(spCanvas->Get_pvspItems(0), zi) : nullptr;
    // The cast only tests the type; an item of another kind at that index counts as nothing found.
    return boost::dynamic_pointer_cast<QvSlideCell>(spCell) ? spCell : nullptr;
  }
  if (wszKind == L"section") {
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    return spSlide ? At(spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION), zi) : nullptr;
  }
  // Scene kinds, like "track" below, leave zi unused and hand over the whole encoded id, so deeper
  // pairs of the path count. For "section" and "moviecell" only the first index does.
  for (const wchar_t* wszSceneKind : {L"geometry", L"camera", L"light", L"material", L"point", L"curve", L"polymesh",
                                      L"surface", L"grid", L"transform"})
    if (wszKind == wszSceneKind) {
      const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spTarget_Top_Geometry();
      return spGeometry ? spGeometry->Get_spEncodedId(wszEncodedId.c_str()) : nullptr;
    }
  if (wszKind == L"track") {
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    return spSlide ? spSlide->Get_spEncodedId(wszEncodedId) : nullptr;
  }
  // An unknown kind looks the same as an empty place: the command fails with QV_CMDRESULT_FAILED,
  // not with wrong parameters.
  return {};
}

}  // namespace

int QvStlCommandSelect::Execute(const wchar_t* wszParams) {
  std::wstring wszVariable, wszMode;
  if (!Get_Params2wsz(wszParams, &wszVariable, &wszMode)) return QV_CMDRESULT_WRONGPARAMS;
  const boost::shared_ptr<QvItem> spItem = QvStlCommandBatch::Get_spVariableItem(wszVariable);
  if (!spItem) return QV_CMDRESULT_FAILED;
  // An item deleted since it was stored must not be selected again.
  if (spItem->Get_eItemType() != QV_ITEMTYPE_LIBRARY && QvLibrary::Get_spLibrary()->Get_spIdOwner(spItem->Get_id()) != spItem)
    return QV_CMDRESULT_FAILED;
  QvLibrary::SelectAfterCreation(spItem, Exclusive(wszMode), false);
  return QV_CMDRESULT_OK;
}

// Elements are taken in pairs. An odd count leaves the last key without a value: "track", "0",
// "region" gives "track=0,region=".
std::wstring QvStlCommandSelectByIndex::Get_wszEncodedId(const std::vector<std::wstring>& vwszElements) {
  std::wstring wszId;
  for (std::size_t zi = 0; zi < vwszElements.size(); zi += 2) {
    if (zi) wszId += L",";
    wszId += vwszElements[zi] + L"=";
    if (zi + 1 < vwszElements.size()) wszId += vwszElements[zi + 1];
  }
  return wszId;
}

int QvStlCommandSelectByIndex::Execute(const wchar_t* wszParams) {
  std::wstring wszPath, wszMode;
  if (!Get_Params2wsz(wszParams, &wszPath, &wszMode)) return QV_CMDRESULT_WRONGPARAMS;
  const std::vector<std::wstring> vwszElements = Elements(wszPath);
  long ziIndex = 0;
  // Only the first index is checked as a number. In "track|0|region|x" the last element goes
  // unchecked into the id as "region=x".
  if (vwszElements.size() < 2 || !ToInt(vwszElements[1], &ziIndex)) return QV_CMDRESULT_WRONGPARAMS;
  const boost::shared_ptr<QvItem> spItem = FindByKind(vwszElements[0], ziIndex, Get_wszEncodedId(vwszElements));
  if (!spItem) return QV_CMDRESULT_FAILED;
  QvLibrary::SelectAfterCreation(spItem, Exclusive(wszMode), false);
  return QV_CMDRESULT_OK;
}

int QvStlCommandSelectNotationByIndex::Execute(const wchar_t* wszParams) {
  std::wstring wszList, wszMode;
  if (!Get_Params2wsz(wszParams, &wszList, &wszMode)) return QV_CMDRESULT_WRONGPARAMS;
  if (!QvLibrary::Get_spTargetNotation()) return QV_CMDRESULT_WRONGPARAMS;
  const boost::shared_ptr<QvStaff> spStaff = QvLibrary::Get_spTargetStaff();
  if (!spStaff) return QV_CMDRESULT_WRONGPARAMS;
  const std::vector<std::wstring> vwszElements = Elements(wszList);
  if (vwszElements.size() < 2) return QV_CMDRESULT_WRONGPARAMS;
  const bool bGroups = vwszElements[0] == L"notegroups";
  if (!bGroups && vwszElements[0] != L"notes") return QV_CMDRESULT_WRONGPARAMS;
  // The whole list is checked before the selection is touched: a bad list changes nothing.
  std::vector<long> vziIndices;
  for (std::size_t zi = 1; zi < vwszElements.size(); ++zi) {
    long ziIndex = 0;
    // This range check also makes the later cast to unsigned lossless.
    if (!ToInt(vwszElements[zi], &ziIndex) || ziIndex < 0 || ziIndex > kMaxNotationIndex) return QV_CMDRESULT_WRONGPARAMS;
    vziIndices.push_back(ziIndex);
  }
  // An exclusive selection is cleared once, here, and each item is then added without replacing.
  // Passing the mode on to each item would leave only the last one of "notes|4|5" selected.
  if (Exclusive(wszMode)) QvLibrary::UnselectAll(false, true);
  // The staff owns its notes and its note groups, each list by its own index.
  for (const long ziIndex : vziIndices) {
    const unsigned zi = static_cast<unsigned>(ziIndex);
    const boost::shared_ptr<QvItem> spItem =
        bGroups ? boost::shared_ptr<QvItem>(spStaff->Get_spNoteGroup(zi)) : boost::shared_ptr<QvItem>(spStaff->Get_spNote(zi));
    // An index for which the staff gives no item is skipped and the result is still OK, so an
    // exclusive call may end with nothing selected.
    if (spItem) QvLibrary::SelectAfterCreation(spItem, false, false);
  }
  return QV_CMDRESULT_OK;
}

int QvStlCommandUnselectAll::Execute(const wchar_t* wszParams) {
  std::wstring wszView, wszSelection;
  if (!Get_Params2wsz(wszParams, &wszView, &wszSelection)) return QV_CMDRESULT_WRONGPARAMS;
  // Only the exact text "true" sets a flag; "TRUE" and "1" count as false.
  QvLibrary::UnselectAll(wszView == L"true", wszSelection == L"true");
  return QV_CMDRESULT_OK;
}

// Item names: the default names of kinds without a name of their own, name comparison, the
// name-type-id text, and numbered names unique within a vector of items.
#include "geometry/GSITEM.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/format.hpp>

#include <locale>

namespace {

std::wstring Numbered(const wchar_t* wszBase, unsigned n) {
  return std::wstring(wszBase) + (boost::wformat(L"%02i") % n).str();
}

}  // namespace

// Kinds that the user names keep a name member and override this; the others answer by kind and
// serial, numbered with at least two digits.
std::wstring QvItem::Get_wszName() {
  const unsigned n = m_id.m_ziIndex;
  switch (m_id.m_eType) {
    case QV_ITEMTYPE_IOVERTEX: return Numbered(L"IOVertex", n);
    case QV_ITEMTYPE_POINT: return Numbered(L"Point", n);
    case QV_ITEMTYPE_CURVE: return Numbered(L"Curve", n);
    case QV_ITEMTYPE_SURFACE: return Numbered(L"Surface", n);
    case QV_ITEMTYPE_POLYMESH: return Numbered(L"Polymesh", n);
    case QV_ITEMTYPE_IMAGE: return Numbered(L"Image", n);
    case QV_ITEMTYPE_MOVIE: return Numbered(L"Movie", n);
    case QV_ITEMTYPE_MOVIETRACK: return Numbered(L"MovieTrack", n);
    case QV_ITEMTYPE_MATERIAL: return L"Material";
    case QV_ITEMTYPE_PREFERENCE_PARAMS: return L"Preferences";
    case QV_ITEMTYPE_ANIMATION_PARAMS: return L"Animation";
    case QV_ITEMTYPE_RENDERING_PARAMS: return L"Renderer";
    case QV_ITEMTYPE_GRID: return L"Grid";
    case QV_ITEMTYPE_PROJECT: return Numbered(L"Project", n);
    case QV_ITEMTYPE_SLIDE: return Numbered(L"Slide", n);
    case QV_ITEMTYPE_AUDIO: return Numbered(L"Audio", n);
    case QV_ITEMTYPE_MIDI: return Numbered(L"Midi", n);
    default: return L"Unnamed";
  }
}

void QvItem::Set_wszName(const wchar_t*) {}

std::wstring QvItem::Get_wszNodeName() { return Get_wszName(); }

std::wstring QvItem::Get_wszTextMulti() { return Get_wszName(); }

bool QvItem::Get_bNameOwner(const wchar_t* wszName, bool bExactCase) {
  if (!wszName) return false;
  const std::wstring wszOwn = Get_wszName();
  if (wszOwn == wszName) return true;
  if (bExactCase) return false;
  const std::locale loc;
  return boost::algorithm::to_lower_copy(wszOwn, loc) == boost::algorithm::to_lower_copy(std::wstring(wszName), loc);
}

std::wstring QvItem::Get_wszName_wszItemType_wszShortID(bool bName, bool bType, bool bShortId) {
  std::wstring wsz;
  if (bName) wsz += Get_wszName();
  if (bType) wsz += L" | " + Get_wszItemType(m_id.m_eType);
  if (bShortId)
    wsz += (boost::wformat(L"|%i,%i,%i,%i") % static_cast<int>(m_id.m_eType) % m_id.m_ziIndex %
            static_cast<int>(m_id.m_eParentType) % m_id.m_ziParentIndex)
               .str();
  return wsz;
}

// The base is plain text, never a format. Empty entries have no name and cannot collide.
std::wstring QvItem::Get_wszUniqueNumberedName(const wchar_t* wszBase, QvItemVector* pvspItems) {
  const wchar_t* wszSafeBase = wszBase ? wszBase : L"";
  unsigned n = 1;
  std::wstring wszCandidate = Numbered(wszSafeBase, n);
  while (Get_bItemNameExist(pvspItems, wszCandidate)) wszCandidate = Numbered(wszSafeBase, ++n);
  return wszCandidate;
}

bool QvItem::Get_bItemNameExist(QvItemVector* pvspItems, const std::wstring& wszName) {
  if (!pvspItems) return false;
  for (const boost::shared_ptr<QvItem>& spItem : *pvspItems)
    if (spItem && spItem->Get_wszName() == wszName) return true;
  return false;
}

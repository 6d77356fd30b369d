// The project's levels of the id paths and its short encoded ids, and the regrouping of media
// entries between projects: detaching chosen entries, exploding a project into one project per
// entry, and moving or copying every entry into another project.
#include <algorithm>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/make_shared.hpp>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"

namespace {

// The path so far followed by "key=zi", with no comma when nothing came before.
std::wstring Get_wszLevel(const std::wstring* pwszPath, const wchar_t* wszKey, std::size_t zi) {
  // A null path counts as an empty one. From an empty path, key "mediaentry" and index 2 give
  // "mediaentry=2"; adding key "track" and index 0 to that gives "mediaentry=2,track=0".
  const std::wstring wszBase = pwszPath ? *pwszPath : std::wstring();
  return wszBase + (wszBase.empty() ? L"" : L",") + wszKey + L"=" + std::to_wstring(zi);
}

// Compares ids in list order and returns the first match. The path is extended only on a match, so
// after a miss the caller's text is unchanged and can be used for another search.
boost::shared_ptr<QvItem> Find_InList(const QvItemVector& vspItems, const QvId& id, const wchar_t* wszKey,
                                      std::wstring* pwszPath) {
  for (std::size_t zi = 0; zi < vspItems.size(); ++zi) {
    if (!vspItems[zi] || vspItems[zi]->m_id != id) continue;
    if (pwszPath) *pwszPath = Get_wszLevel(pwszPath, wszKey, zi);
    return vspItems[zi];
  }
  return {};
}

// The entries in list order, so that a loop may change the project's own list.
std::vector<boost::shared_ptr<QvMediaEntry>> Get_vspEntries(const QvProject& project) {
  // Null items and items of another type are dropped by the cast, so a position in the result need
  // not be the item's index in the project's list. The shared pointers keep an entry alive while
  // it belongs to no project.
  std::vector<boost::shared_ptr<QvMediaEntry>> vspEntries;
  for (const boost::shared_ptr<QvItem>& spItem : project.m_vspMediaEntries)
    if (const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem))
      vspEntries.push_back(spEntry);
  return vspEntries;
}

}  // namespace

// The type of the id decides where to look: snippets and clips have lists of their own, while the
// other accepted types need a walk over the media entries. A type not named here gives null.
boost::shared_ptr<QvItem> QvProject::Get_spIdOwner(const QvId& id, std::wstring* pwszPath) {
  switch (id.m_eType) {
  case QV_ITEMTYPE_SNIPPET:
    return Find_InList(m_vspSnippets, id, L"snippet", pwszPath);
  case QV_ITEMTYPE_CLIP:
    return Find_InList(m_vspSlideClips, id, L"clip", pwszPath);
  // Tracks and regions leave the switch together with media entries because they are looked for
  // inside the slides that those entries hold.
  case QV_ITEMTYPE_MEDIA_ENTRY:
  case QV_ITEMTYPE_TRACK:
  case QV_ITEMTYPE_REGION:
    break;
  default:
    return {};
  }
  for (std::size_t zi = 0; zi < m_vspMediaEntries.size(); ++zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(m_vspMediaEntries[zi]);
    if (!spEntry) continue;
    // Each entry works on its own copy of the path. Only a match writes it back, so levels tried
    // in vain never reach the caller's text.
    std::wstring wszLevel = Get_wszLevel(pwszPath, L"mediaentry", zi);
    if (spEntry->m_id == id) {
      if (pwszPath) *pwszPath = wszLevel;
      return spEntry;
    }
    // An id of a media entry can only match the entries themselves, so slides are not entered for
    // it. For the other types, entries that are not slides are passed over.
    if (id.m_eType == QV_ITEMTYPE_MEDIA_ENTRY || spEntry->Get_eMedia() != QV_MEDIA_SLIDE) continue;
    const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE();
    if (!spSlide) continue;
    if (const boost::shared_ptr<QvItem> spFound = spSlide->Get_spIdOwner(id, &wszLevel)) {
      if (pwszPath) *pwszPath = wszLevel;
      return spFound;
    }
  }
  return {};
}

// Answers only for ids that name a project as their parent type, and then only if the item really
// is among the media entries or snippets. Clips are not looked up here.
boost::shared_ptr<QvItem> QvProject::Get_spIdOwnerParent(const QvId& id) {
  if (id.m_eParentType != QV_ITEMTYPE_PROJECT) return {};
  if (Find_InList(m_vspMediaEntries, id, L"mediaentry", nullptr) || Find_InList(m_vspSnippets, id, L"snippet", nullptr))
    return shared_from_this();
  return {};
}

boost::shared_ptr<QvItem> QvProject::Get_spEncodedId(const std::wstring& wszEncodedId) {
  std::vector<std::wstring> vwszParts;
  boost::algorithm::split(vwszParts, wszEncodedId, boost::algorithm::is_any_of(L",="));
  // Empty parts come from doubled or outer separators, so ",snippet=1" still reads as "snippet"
  // and "1". A path of two levels leaves four parts and is refused below.
  vwszParts.erase(std::remove(vwszParts.begin(), vwszParts.end(), std::wstring()), vwszParts.end());
  if (vwszParts.size() != 2) return {};
  int zi = 0;
  try {
    zi = QvStringConvert::StringToInt(vwszParts[1]);
  } catch (const BadConversion&) {
    return {};
  }
  if (vwszParts[0] == L"mediaentry") return Get_spMediaEntry(zi);
  if (vwszParts[0] == L"snippet") return Get_spSnippet(zi);
  return {};
}

// Null comes back only for a null source or list. A list holding no media entry still gives a
// project, an empty one with the default name.
boost::shared_ptr<QvProject> QvProject::Detach(boost::shared_ptr<QvProject> spSource, QvItemVector* pvspItems,
                                               bool bAddToLibrary) {
  if (!spSource || !pvspItems) return {};
  // The project takes its name from the first entry it receives; a default one stands until then.
  boost::shared_ptr<QvProject> spProject;
  // Works on a copy because the caller may pass the source's own list, which would shrink under
  // the loop as entries are deleted.
  const QvItemVector vspItems = *pvspItems;
  for (const boost::shared_ptr<QvItem>& spItem : vspItems) {
    const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem);
    if (!spEntry) continue;
    if (!spProject) {
      const std::wstring wszName = spEntry->Get_wszNameStem();
      spProject = wszName.empty() ? boost::make_shared<QvProject>() : boost::make_shared<QvProject>(wszName.c_str());
    }
    spSource->Del_spMediaEntry(spEntry, false);
    spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
  }
  if (!spProject) spProject = boost::make_shared<QvProject>();
  if (bAddToLibrary) QvLibrary::Get_spLibrary()->Add(spProject);
  return spProject;
}

// Every entry moves out, the first included: three entries make three new projects, the result is
// 3, and the source stays behind without them. A project with fewer than two items is left alone.
std::int32_t QvProject::Explode(boost::shared_ptr<QvProject> spProject, bool /*bFlag*/) {
  if (!spProject || spProject->m_vspMediaEntries.size() < 2) return 0;
  std::int32_t n = 0;
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : Get_vspEntries(*spProject)) {
    const std::wstring wszName = spEntry->Get_wszNameStem();
    const boost::shared_ptr<QvProject> spNew = boost::make_shared<QvProject>(wszName.empty() ? nullptr : wszName.c_str());
    spProject->Del_spMediaEntry(spEntry, false);
    spNew->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
    QvLibrary::Get_spLibrary()->Add(spNew);
    ++n;
  }
  return n;
}

bool QvProject::Move(boost::shared_ptr<QvProject> spSource, boost::shared_ptr<QvProject> spDestination, bool bCopy,
                     bool /*bFlag*/) {
  if (!spSource || !spDestination) return false;
  // Moving a project into itself has nothing to do. Copying into itself goes on and doubles the
  // entries: the loop runs over a list taken beforehand, so three entries become six and the new
  // ones are not copied again.
  if (spSource == spDestination && !bCopy) return true;
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : Get_vspEntries(*spSource)) {
    if (bCopy) {
      spDestination->Add_spMediaEntry(boost::make_shared<QvMediaEntry>(*spEntry), boost::shared_ptr<QvMediaEntry>());
      continue;
    }
    // One entry belongs to one project: it leaves the source before it joins the destination.
    spSource->Del_spMediaEntry(spEntry, false);
    spDestination->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
  }
  return true;
}

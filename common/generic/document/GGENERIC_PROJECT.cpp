// Projects: construction and copying, the child lists, finding and removing media entries, the
// derived lists, the project's id-path levels, state and view states.
//
// Sections:
// ---- Construction and copying ----
// ---- Names and path ----
// ---- Roots ----
// ---- Media entries ----
// ---- Snippets and derived lists ----
// ---- State ----
// ---- View states ----
#include "generic/document/GGENERIC_PROJECT.h"

#include <algorithm>
#include <boost/algorithm/string/case_conv.hpp>
#include <boost/make_shared.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvUtf8.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/items/GGENERIC_TAGS.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_SECTION.h"

namespace fs = boost::filesystem;
namespace sfs = std::filesystem;

namespace {

// Keeps a project's media entries and snippets, with the links that lead from each child back to
// its list and to the project. Add_spMediaEntry changes the list and then runs UpdateChildrenIds,
// which links the children again and refreshes slide numbers and clips; Add_spMediaEntry_ForIO
// links just the new entry. Lookups walk the entries in list order, so a position within a media
// kind depends on that order. Setting the project's path gives entries without a complete path one
// of their own. View states travel as a row of floats between the project and the static settings
// of the library, its host and the slides.
const wchar_t* const kExtension = L".lesson";

// Gives null for an index outside the list and also for a child of another type, so a null does
// not by itself mean the end of the list.
template <class T>
boost::shared_ptr<T> At(const QvItemVector& vspItems, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= vspItems.size()) return {};
  return boost::dynamic_pointer_cast<T>(vspItems[i]);
}

// Empties the clips but leaves them in their list. A null list is allowed, which lets callers pass
// Get_pvspItems results straight in.
void ReleaseClips(const QvItemVector* pvspClips) {
  if (!pvspClips) return;
  for (const boost::shared_ptr<QvItem>& spItem : *pvspClips)
    if (const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spItem)) spClip->m_spMediaEntry.reset();
}

// A slide's clips, and its sections' clips, hold entries of the project, the slide's own entry
// among them: entry, slide, clip and entry again make a ring that outlives the project. Once the
// project lets go of its entries nothing else would free them, and each lesson closed stayed in
// memory whole; so the project empties those clips before it goes.
void ReleaseSlideClips(const QvItemVector& vspEntries) {
  for (const boost::shared_ptr<QvItem>& spItem : vspEntries) {
    const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem);
    const boost::shared_ptr<QvSlide> spSlide = spEntry ? spEntry->Get_spItem_SLIDE() : boost::shared_ptr<QvSlide>();
    if (!spSlide) continue;
    ReleaseClips(spSlide->Get_pvspItems(QV_SLIDEROOT_CLIP));
    if (const QvItemVector* pvspSections = spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION))
      for (const boost::shared_ptr<QvItem>& spSectionItem : *pvspSections)
        if (const boost::shared_ptr<QvSection> spSection = boost::dynamic_pointer_cast<QvSection>(spSectionItem))
          ReleaseClips(spSection->Get_pvspClips());
  }
}

}  // namespace

// ---- Construction and copying -------------------------------------------------------------------

QvProject::QvProject() : QvProject(nullptr) {}

// Reset clears the path, so the name has to be set after it. "Song" becomes "Song.lesson" and a
// null name "Untitled.lesson". The view states start at -1, which ViewStates_Restore takes as not
// collected yet.
QvProject::QvProject(const wchar_t* wszName) : QvItem(QV_ITEMTYPE_PROJECT), m_vfViewStates(QV_VIEWSTATE_COUNT, -1.0f) {
  Reset();
  m_wfsPath = QvBoostPath(std::wstring(wszName ? wszName : L"Untitled") + kExtension);
  Set_bTarget(true);
}

// The base is built anew instead of copied, and the children go through CopyItem.
// UpdateChildrenIds could not link them from here, because weak_from_this is still empty inside a
// constructor.
QvProject::QvProject(const QvProject& source) : QvItem(QV_ITEMTYPE_PROJECT), m_vfViewStates(QV_VIEWSTATE_COUNT, -1.0f) {
  Reset();
  CopySettings(source);
  m_wfsPath = source.m_wfsPath;
  // CopyItem takes a pointer to a list that is not const, so it gets local lists holding the same
  // shared pointers.
  QvItemVector vspEntries(source.m_vspMediaEntries), vspSnippets(source.m_vspSnippets);
  QvItem::CopyItem(&vspEntries, &m_vspMediaEntries, true, false);
  QvItem::CopyItem(&vspSnippets, &m_vspSnippets, true, false);
  Set_bTarget(true);
}

QvProject& QvProject::operator=(const QvProject& source) {
  // Without this, assigning a project to itself would replace its tags and run its entries through
  // CopyItem onto their own list.
  if (this == &source) return *this;
  CopySettings(source);
  m_wfsPath = source.m_wfsPath;
  QvItemVector vspEntries(source.m_vspMediaEntries), vspSnippets(source.m_vspSnippets);
  QvItem::CopyItem(&vspEntries, &m_vspMediaEntries, true, false);
  QvItem::CopyItem(&vspSnippets, &m_vspSnippets, true, false);
  // The work view and the flip are not among the copied settings; they return to the values Reset
  // gives them. The view states stay as they were.
  m_eFloatingBoxWork = QV_FLOATINGBOX_TIMELINE;
  m_fAnimatedFlip = 1.0f;
  return *this;
}

QvProject::~QvProject() {
  // Has to run while the entries are still listed, since the slides are reached through them.
  ReleaseSlideClips(m_vspMediaEntries);
  QvItem::DeleteAll(&m_vspMediaEntries, true);
  QvItem::DeleteAll(&m_vspSnippets, true);
  Set_bTarget(false);
}

// Puts the settings back to their defaults and empties the path, but leaves the child lists, the
// view states and the modified flag alone.
void QvProject::Reset() {
  m_eLanguage = 0;
  m_eRating = QV_RATING_1;
  m_eGeoDrawMode = QV_GEODRAWMODE_SHADED;
  m_ePresentation = QV_PRESENTATION_NORMAL;
  m_eRenderScope = QV_RENDERSCOPE_SLIDE;
  m_bTabFlipped = false;
  m_bShowSlideNumbers = true;
  m_wfsPath.clear();
  m_wszFilter.clear();
  m_spTags = boost::make_shared<QvTags>(L"Project");
  m_wszAbout = L"Nothing";
  m_fAnimatedFlip = 1.0f;
  m_eFloatingBoxWork = QV_FLOATINGBOX_TIMELINE;
}

// Copies settings and tags; path, child lists and view states are left to the caller.
void QvProject::CopySettings(const QvProject& source) {
  m_eLanguage = source.m_eLanguage;
  m_eRating = source.m_eRating;
  m_eSectionTrack = source.m_eSectionTrack;
  m_eGeoDrawMode = source.m_eGeoDrawMode;
  m_ePresentation = source.m_ePresentation;
  m_eRenderScope = source.m_eRenderScope;
  m_bTabFlipped = source.m_bTabFlipped;
  m_bShowSlideNumbers = source.m_bShowSlideNumbers;
  m_wszFilter = source.m_wszFilter;
  // Tags are copied, not shared, so editing them in one project does not change the other. A
  // source without tags leaves this project without them.
  m_spTags = source.m_spTags ? boost::dynamic_pointer_cast<QvTags>(source.m_spTags->Get_spNewCopy())
                             : boost::shared_ptr<QvTags>();
  m_wszAbout = source.m_wszAbout;
}

// The copy's path is a bare file name: a project at "Song.lesson" gives "Song_Copy.lesson" with no
// folder, so it does not point at the source's file.
boost::shared_ptr<QvItem> QvProject::Get_spNewCopy() {
  const std::wstring wszName = Get_wszName() + L"_Copy";
  const boost::shared_ptr<QvProject> spCopy = boost::make_shared<QvProject>(wszName.c_str());
  spCopy->CopySettings(*this);
  spCopy->Set_bTarget(true);
  for (const boost::shared_ptr<QvItem>& spItem : m_vspMediaEntries) {
    if (!spItem) continue;
    // The null second argument appends, which keeps the source's order. An entry whose copy is not
    // a media entry arrives as null and is ignored.
    spCopy->Add_spMediaEntry(boost::dynamic_pointer_cast<QvMediaEntry>(spItem->Get_spNewCopy()),
                             boost::shared_ptr<QvMediaEntry>());
  }
  return spCopy;
}

bool QvProject::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvProject>(spItem); }

// ---- Names and path -----------------------------------------------------------------------------

std::wstring QvProject::Get_wszName() { return QvWidePath(QvStdPath(m_wfsPath).stem()); }

// The children are completed even when the path has not changed, since entries may have joined
// since the last call. Just a changed path marks the project modified.
void QvProject::Set_wfsPath(boost::filesystem::path wfsPath) {
  if (wfsPath.native() != m_wfsPath.native()) {
    m_wfsPath = wfsPath;
    Set_bModified(true);
  }
  CompleteChildrenPaths();
}

namespace {

// Whether another entry of the list has the path (the same text, or the same existing file).
bool Get_bPathOfAnother(const QvItemVector& vspEntries, const sfs::path& fsPath, const QvMediaEntry* pEntry) {
  std::error_code ec;
  for (const boost::shared_ptr<QvItem>& spItem : vspEntries) {
    const QvMediaEntry* pOther = dynamic_cast<const QvMediaEntry*>(spItem.get());
    // The entry itself is skipped, or it would count as a clash with its own path.
    if (!pOther || pOther == pEntry) continue;
    const sfs::path fsOther = QvStdPath(spItem->Get_wfsPath());
    // The text comparison catches entries whose files are not written yet; equivalent catches two
    // spellings of one existing file. With the error code a missing file gives false instead of an
    // exception.
    if (fsOther == fsPath || sfs::equivalent(fsOther, fsPath, ec)) return true;
  }
  return false;
}

}  // namespace

// Returns false while the project has no complete path, as the entries' paths are made from it.
// Entries that already have a complete path keep it.
bool QvProject::CompleteChildrenPaths() {
  if (!Get_bPathComplete()) return false;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspMediaEntries) {
    const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem);
    if (!spEntry || spEntry->Get_bPathComplete()) continue;
    // shared_from_this needs the project to be held by a shared pointer and throws otherwise, so
    // this method cannot serve a project on the stack.
    const boost::filesystem::path wfsPath = QvUIFileIO::Get_wszMediaCompleteFileName(
        boost::static_pointer_cast<QvProject>(shared_from_this()), spEntry->Get_eMedia(), QV_IMAGE_BITMAP,
        spEntry->Get_wszName());
    if (wfsPath.empty()) continue;
    sfs::path fsPath = QvStdPath(wfsPath);
    std::wstring wszBase;
    unsigned int uiNumber = 0;
    bool bTwoDigits = false;
    QvGenericUtilsParser::Parse_wszNumberedName(QvWidePath(fsPath.stem()), wszBase, uiNumber, bTwoDigits);
    // Counts up from the number parsed out of the name until the path is free: if 3 was parsed,
    // the tries are 4, 5 and so on, with folder and extension kept. The bound of 1000 tries ends
    // the search whatever the list holds.
    for (int nTry = 0; nTry < 1000 && Get_bPathOfAnother(m_vspMediaEntries, fsPath, spEntry.get()); ++nTry)
      fsPath = fsPath.parent_path() /
               (QvPathFromWide(QvGenericUtilsParser::Get_wszNumberedName(wszBase, ++uiNumber, bTwoDigits)).native() +
                fsPath.extension().native());
    // Set before the next entry is looked at, so a second entry of the same name finds this path
    // taken and gets another number.
    spEntry->Set_wfsPath(QvBoostPath(fsPath));
  }
  return true;
}

void QvProject::Get_vwszDependentFilePaths(std::vector<boost::filesystem::path>& vwfsPaths) {
  vwfsPaths.push_back(m_wfsPath);
}

// ---- Roots --------------------------------------------------------------------------------------

QvItemVector* QvProject::Get_pvspItems(unsigned ziRoot) {
  // The caller gets the list itself, not a copy, and changes made through it skip the linking that
  // Add_spMediaEntry does. An unknown root gives null, which Get_nItems reports as 0 and
  // Get_spItem as null.
  switch (ziRoot) {
    case QV_PROJECTROOT_MEDIAENTRIES:
      return &m_vspMediaEntries;
    case QV_PROJECTROOT_SNIPPETS:
      return &m_vspSnippets;
    case QV_PROJECTROOT_SLIDECLIPS:
      return &m_vspSlideClips;
    case QV_PROJECTROOT_REFMEDIA:
      return &m_vspMediaEntryRefs_REFMEDIA;
    case QV_PROJECTROOT_IMAGES:
      return &m_vspMediaEntryRefs_IMAGE;
    default:
      return nullptr;
  }
}

unsigned QvProject::Get_nItems(unsigned ziRoot) {
  const QvItemVector* pvspItems = Get_pvspItems(ziRoot);
  return pvspItems ? static_cast<unsigned>(pvspItems->size()) : 0;
}

boost::shared_ptr<QvItem> QvProject::Get_spItem(unsigned ziRoot, unsigned zi) {
  const QvItemVector* pvspItems = Get_pvspItems(ziRoot);
  if (!pvspItems || zi >= pvspItems->size()) return {};
  return (*pvspItems)[zi];
}

bool QvProject::Get_bEmptyItems(unsigned ziRoot) { return Get_nItems(ziRoot) == 0; }

// Children are linked first, then slide numbers and clips are brought up to date. In a project no
// shared pointer holds, the parent handed to the children is null.
void QvProject::UpdateChildrenIds() {
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  if (m_spTags) m_spTags->Set_spParentItem(spThis);
  for (QvItemVector* pvspList : {&m_vspMediaEntries, &m_vspSnippets})
    for (const boost::shared_ptr<QvItem>& spChild : *pvspList)
      if (spChild) LinkChild(spChild, pvspList, spThis);
  Update_SlideNumbering();
  Update_vClips();
}

// Copies this project's type and index into the child's id, so a later change of the project's own
// index reaches the children at the next UpdateChildrenIds.
void QvProject::LinkChild(const boost::shared_ptr<QvItem>& spChild, QvItemVector* pvspList,
                          const boost::shared_ptr<QvItem>& spThis) {
  spChild->m_id.m_eParentType = m_id.m_eType;
  spChild->m_id.m_ziParentIndex = m_id.m_ziIndex;
  spChild->Set_pvpParentContainer(pvspList);
  spChild->Set_spParentItem(spThis);
  // The list is recognised by its address, so callers must pass the member itself and not a copy.
  // Snippets stop here; a media entry goes on to tell its loaded item which entry holds it.
  if (pvspList != &m_vspMediaEntries) return;
  const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spChild);
  if (spEntry && spEntry->Get_spItem()) spEntry->Get_spItem()->Set_spAssociatedMediaEntry(spEntry);
}

// ---- Media entries ------------------------------------------------------------------------------

boost::shared_ptr<QvMediaEntry> QvProject::Get_spMediaEntry(int i) { return At<QvMediaEntry>(m_vspMediaEntries, i); }

// An spAfter that is null or cannot be found puts the entry at the end, so it is not lost. No
// check is made for an entry already in the list.
void QvProject::Add_spMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry, boost::shared_ptr<QvMediaEntry> spAfter) {
  if (!spEntry) return;
  if (!spAfter || !QvItem::Insert(&m_vspMediaEntries, spAfter, spEntry, true)) m_vspMediaEntries.push_back(spEntry);
  Set_bModified(true);
  UpdateChildrenIds();
}

// Skips the full relinking: 100 entries added here to an empty project take 100 links, while
// Add_spMediaEntry would make 1 + 2 + ... + 100 = 5050. Slide numbers and clips stay as they were
// until UpdateChildrenIds runs.
void QvProject::Add_spMediaEntry_ForIO(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spEntry) return;
  m_vspMediaEntries.push_back(spEntry);
  Set_bModified(true);
  LinkChild(spEntry, &m_vspMediaEntries, weak_from_this().lock());
}

// Returns true when the entry or a track using it was removed. With bRemoveTracks the slides'
// tracks are searched even if the entry was not in the list.
bool QvProject::Del_spMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry, bool bRemoveTracks) {
  bool bRemoved = false;
  for (auto it = m_vspMediaEntries.begin(); it != m_vspMediaEntries.end(); ++it) {
    if (*it != spEntry) continue;
    m_vspMediaEntries.erase(it);
    bRemoved = true;
    // The erase makes the iterator invalid, so the loop must end here; a second listing of the
    // same entry would stay.
    break;
  }
  if (bRemoveTracks && spEntry) {
    for (unsigned i = 0; i < Get_nMediaEntriesByType(QV_MEDIA_SLIDE); ++i) {
      // The last argument takes in slides hidden from the media bay. Get_nMediaEntriesByType
      // counts those too, so without it the index would run past the matches.
      const boost::shared_ptr<QvMediaEntry> spSlideEntry = Get_spMediaEntryByType(QV_MEDIA_SLIDE, i, false, true);
      const boost::shared_ptr<QvSlide> spSlide = spSlideEntry ? spSlideEntry->Get_spItem_SLIDE() : nullptr;
      if (!spSlide) continue;
      // Tracks are collected first and removed afterwards, because Get_spTrack goes by index and a
      // removal during the walk would shift the next track into the place just passed.
      std::vector<boost::shared_ptr<QvTrack>> vspPlaying;
      for (int t = 0; const boost::shared_ptr<QvTrack> spTrack = spSlide->Get_spTrack(t); ++t)
        if (spTrack->Get_spImageMediaEntry() == spEntry) vspPlaying.push_back(spTrack);
      for (const boost::shared_ptr<QvTrack>& spTrack : vspPlaying) {
        QvItem::Remove_spItem(spTrack, spSlide->Get_pvspItems(QV_SLIDEROOT_TRACK));
        QvLibrary::Get_spLibrary()->Del_spCachedItem(spTrack);
        bRemoved = true;
      }
    }
  }
  if (bRemoved) {
    if (spEntry) QvLibrary::Get_spLibrary()->Del_spCachedItem(spEntry);
    Set_bModified(true);
  }
  return bRemoved;
}

unsigned QvProject::Get_nMediaEntriesByType(qvMedia eMedia) {
  unsigned n = 0;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspMediaEntries)
    if (spItem && spItem->Get_eMedia() == eMedia) ++n;
  return n;
}

// pbSections must have room for QV_SECTION_KINDS values. Returns how many sections are used by at
// least one entry: entries with sections {0, 3} and {3} give 2.
std::int32_t QvProject::Get_bSection(bool* pbSections) {
  if (!pbSections) return 0;
  std::fill(pbSections, pbSections + QV_SECTION_KINDS, false);
  std::int32_t n = 0;
  bool bAnyEntry = false;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspMediaEntries) {
    const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem);
    if (!spEntry) continue;
    bAnyEntry = true;
    for (int s = 0; s < QV_SECTION_KINDS; ++s) {
      // A section already found is passed over, so it counts once however many entries have it.
      if (pbSections[s] || !spEntry->Get_bSection(static_cast<qvSection>(s))) continue;
      pbSections[s] = true;
      ++n;
    }
  }
  // Entries without a single section among them count as section 1, labelled "Verse" in the entry
  // inspector. A project with no entries gives 0 and leaves the array false.
  if (n == 0 && bAnyEntry) {
    pbSections[1] = true;
    return 1;
  }
  return n;
}

// n counts matches from 0, not places in the list: in slide, audio, slide, the slide with n = 1 is
// the third entry.
boost::shared_ptr<QvMediaEntry> QvProject::Get_spMediaEntryByType(qvMedia eMedia, unsigned n, bool bExportable,
                                                                  bool bAll) {
  unsigned nCount = 0;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspMediaEntries) {
    const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem);
    if (!spEntry) continue;
    // With bExportable the match is whether the entry can be exported as eMedia, and bAll plays no
    // part. Otherwise the kind must be equal, and unless bAll is set the entry must show in the
    // media bay and not be automatic audio.
    const bool bMatch = bExportable ? QvUIFileIO::Get_bMediaExportable(spEntry->Get_eMedia(), eMedia)
                                    : spEntry->Get_eMedia() == eMedia &&
                                          (bAll || (spEntry->m_bShowInMediaBay && !spEntry->m_bAutoAudio));
    if (!bMatch) continue;
    if (nCount == n) return spEntry;
    ++nCount;
  }
  return {};
}

// The reverse of Get_spMediaEntryByType with bAll set: hidden entries count as well. When false is
// returned zi is left untouched, so the caller must test the result before using it.
bool QvProject::Get_ziMediaEntryByType(boost::shared_ptr<QvMediaEntry> spEntry, unsigned& zi) {
  if (!spEntry) return false;
  unsigned n = 0;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspMediaEntries) {
    if (!spItem || spItem->Get_eMedia() != spEntry->Get_eMedia()) continue;
    if (spItem == spEntry) {
      zi = n;
      return true;
    }
    ++n;
  }
  return false;
}

// n counts slides hidden from the media bay too. Null means there is no such entry or that it gave
// no slide.
boost::shared_ptr<QvSlide> QvProject::Get_spSlide(unsigned n) {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spMediaEntryByType(QV_MEDIA_SLIDE, n, false, true);
  return spEntry ? spEntry->Get_spItem_SLIDE() : nullptr;
}

boost::shared_ptr<QvMediaEntry> QvProject::Get_spMediaEntryByUuid(const std::wstring& wszUuid) {
  boost::uuids::uuid uuid;
  try {
    // The generator throws on text that is not a uuid; such text is answered like an unknown uuid,
    // with null.
    uuid = boost::uuids::string_generator()(wszUuid);
  } catch (const std::runtime_error&) {
    return {};
  }
  // An entry is named by the text Get_wszUuid gives, not by another spelling of the same uuid.
  if (boost::uuids::to_wstring(uuid) != wszUuid) return {};
  // Tests a place before trusting it: inside the list, a media entry, and of the wanted uuid. A
  // stale map can therefore miss but cannot give an entry with another uuid.
  const auto At = [this, &uuid](std::size_t zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry =
        zi < m_vspMediaEntries.size() ? boost::dynamic_pointer_cast<QvMediaEntry>(m_vspMediaEntries[zi]) : nullptr;
    return spEntry && spEntry->m_uuid == uuid ? spEntry : nullptr;
  };
  // Adding and removing entries does not touch the map. If the entry at 0 is deleted, the one
  // mapped to 5 sits at 4; the test at 5 fails, the walk below finds it, and the map is made
  // again.
  if (const auto it = m_mapziEntryByUuid.find(uuid); it != m_mapziEntryByUuid.end())
    if (const boost::shared_ptr<QvMediaEntry> spEntry = At(it->second)) return spEntry;
  for (std::size_t zi = 0; zi < m_vspMediaEntries.size(); ++zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry = At(zi);
    if (!spEntry) continue;
    // The map is out of date: made again, the first of a uuid keeping it as this walk finds it.
    m_mapziEntryByUuid.clear();
    // emplace leaves an existing key as it is, which is what keeps the first place of a repeated
    // uuid.
    for (std::size_t zj = 0; zj < m_vspMediaEntries.size(); ++zj)
      if (const auto spOther = boost::dynamic_pointer_cast<QvMediaEntry>(m_vspMediaEntries[zj]))
        m_mapziEntryByUuid.emplace(spOther->m_uuid, zj);
    return spEntry;
  }
  return {};
}

// The title is the file name with its extension, compared without regard to case: "Intro.PNG"
// finds "intro.png". With several matches the first in the list is returned.
boost::shared_ptr<QvMediaEntry> QvProject::Get_spMediaEntryByTitle(const wchar_t* wszTitle) {
  if (!wszTitle) return {};
  const std::wstring wszWanted = boost::algorithm::to_lower_copy(std::wstring(wszTitle));
  for (const boost::shared_ptr<QvItem>& spItem : m_vspMediaEntries) {
    const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem);
    if (spEntry && boost::algorithm::to_lower_copy(QvWidePath(QvStdPath(spEntry->Get_wfsPath()).filename())) == wszWanted)
      return spEntry;
  }
  return {};
}

// Tells whether an entry other than the given one, or other than the one holding spItem, already
// uses this existing file. spEntry decides when both are given; with neither the result is false.
bool QvProject::Get_bPathAlreadyAssigned(const fs::path& wfsPath, boost::shared_ptr<QvMediaEntry> spEntry,
                                         boost::shared_ptr<QvItem> spItem) {
  std::error_code ec;
  const sfs::path fsPath = QvStdPath(wfsPath);
  // A path with no file behind it counts as unassigned, even if an entry carries the same text.
  if (!sfs::exists(fsPath, ec)) return false;
  for (const boost::shared_ptr<QvItem>& spChild : m_vspMediaEntries) {
    const boost::shared_ptr<QvMediaEntry> spOther = boost::dynamic_pointer_cast<QvMediaEntry>(spChild);
    if (!spOther) continue;
    const sfs::path fsOther = QvStdPath(spOther->Get_wfsPath());
    // Compares files, not texts, so two spellings of one file match. Entries without a file are
    // passed over first, since there is nothing to compare.
    if (!sfs::exists(fsOther, ec) || !sfs::equivalent(fsOther, fsPath, ec)) continue;
    if (spEntry) {
      if (spOther != spEntry) return true;
    } else if (spItem) {
      if (spOther->Get_spItem() != spItem) return true;
    }
  }
  return false;
}

std::wstring QvProject::Get_wszModifiedDate() {
  std::time_t nLatest = 0;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspMediaEntries) {
    if (!spItem) continue;
    std::error_code ec;
    const sfs::file_time_type ftTime = sfs::last_write_time(QvStdPath(spItem->Get_wfsPath()), ec);
    // An entry whose file is missing or unreadable does not count towards the latest date.
    if (ec) continue;
    // File times may count from another starting point than the system clock, so the file's age is
    // taken from the system's present: a file written 60 seconds ago becomes now minus 60 seconds.
    const std::time_t nTime =
        std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            ftTime - sfs::file_time_type::clock::now() + std::chrono::system_clock::now()));
    if (nTime > nLatest) nLatest = nTime;
  }
  char szTime[64] = {0};
  // The text is copied at once because ctime returns a shared buffer that a later call overwrites.
  // If no file could be read, nLatest is still 0 and the text is that of the clock's zero time.
  if (const char* pszTime = std::ctime(&nLatest)) std::snprintf(szTime, sizeof szTime, "%s", pszTime);
  return QvUtf8::Decode(szTime);
}

// ---- Snippets and derived lists -----------------------------------------------------------------

boost::shared_ptr<QvItem> QvProject::Get_spSnippet(int i) { return At<QvItem>(m_vspSnippets, i); }

// Just stores the snippet; its parent links are set when UpdateChildrenIds next runs.
void QvProject::Add_spSnippet(boost::shared_ptr<QvItem> spSnippet) {
  if (spSnippet) m_vspSnippets.push_back(spSnippet);
}

bool QvProject::Del_spSnippet(boost::shared_ptr<QvItem> spSnippet) {
  // Looked up first so that the result tells whether the snippet was there to remove.
  if (!spSnippet || !QvItem::Find_spItem(spSnippet, &m_vspSnippets)) return false;
  QvItem::Remove_spItem(spSnippet, &m_vspSnippets);
  return true;
}

boost::shared_ptr<QvClip> QvProject::Get_spSlideClip(int i) { return At<QvClip>(m_vspSlideClips, i); }

void QvProject::SlideClips_Add(boost::shared_ptr<QvClip> spClip) {
  if (spClip) m_vspSlideClips.push_back(spClip);
}

// Takes the media out of the clips but keeps the clips themselves in the list, marking each as
// modified. Get_nAssignedSlideClips returns 0 afterwards.
void QvProject::SlideClips_Reset() {
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideClips) {
    const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spItem);
    if (!spClip) continue;
    spClip->m_spMediaEntry.reset();
    spClip->Set_bModified(true);
  }
}

unsigned QvProject::Get_nAssignedSlideClips() {
  unsigned n = 0;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideClips) {
    const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spItem);
    if (spClip && spClip->m_spMediaEntry) ++n;
  }
  return n;
}

// Searches by entry when spEntry is given, otherwise by the item the clip's entry holds. With
// neither, no clip matches and the result is null.
boost::shared_ptr<QvClip> QvProject::Get_spMediaEntryClip(boost::shared_ptr<QvMediaEntry> spEntry,
                                                          boost::shared_ptr<QvItem> spItem) {
  for (const boost::shared_ptr<QvItem>& spChild : m_vspSlideClips) {
    const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spChild);
    // A clip without media is passed over, which also protects the access to its entry in the test
    // below.
    if (!spClip || !spClip->m_spMediaEntry) continue;
    if (spEntry ? spClip->m_spMediaEntry == spEntry : (spItem && spClip->m_spMediaEntry->Get_spItem() == spItem))
      return spClip;
  }
  return {};
}

// A null is dropped, but an entry already listed is added again.
void QvProject::Add_spMediaEntryRef_REFMEDIA(boost::shared_ptr<QvMediaEntry> spEntry) {
  if (spEntry) m_vspMediaEntryRefs_REFMEDIA.push_back(spEntry);
}

void QvProject::Add_spMediaEntryRef_IMAGE(boost::shared_ptr<QvMediaEntry> spEntry) {
  if (spEntry) m_vspMediaEntryRefs_IMAGE.push_back(spEntry);
}

boost::shared_ptr<QvMediaEntry> QvProject::Get_spMediaEntryRef_REFMEDIA(int i) {
  return At<QvMediaEntry>(m_vspMediaEntryRefs_REFMEDIA, i);
}

boost::shared_ptr<QvMediaEntry> QvProject::Get_spMediaEntryRef_IMAGE(int i) {
  return At<QvMediaEntry>(m_vspMediaEntryRefs_IMAGE, i);
}

// ---- State --------------------------------------------------------------------------------------

void QvProject::Set_bModified(bool bModified) {
  // While the shared switch is off the flag can be neither set nor cleared.
  if (QvItem::m_bUseModifiedFlag) m_bModified = bModified;
}

void QvProject::Set_bTabFlipped(bool bFlipped) {
  // Returning early keeps a call that changes nothing from marking the project modified.
  if (bFlipped == m_bTabFlipped) return;
  m_bTabFlipped = bFlipped;
  Set_bModified(true);
}

unsigned QvProject::Get_nAnimatedFLipSteps() {
  // Four steps for each entry, so 3 entries give 12; an empty project gives 1, so the result is
  // not zero.
  return m_vspMediaEntries.empty() ? 1 : 4 * static_cast<unsigned>(m_vspMediaEntries.size());
}

QvBBox* QvProject::Get_pbbox(qvItemBBox eKind) {
  const int zi = static_cast<int>(eKind);
  // A kind outside the stored boxes gives null instead of reading past them.
  return zi >= 0 && zi < static_cast<int>(m_bbox.size()) ? &m_bbox[zi] : nullptr;
}

void QvProject::Set_wszFilter(const std::wstring& wszFilter) {
  if (wszFilter == m_wszFilter) return;
  m_wszFilter = wszFilter;
  Set_bModified(true);
}

// ---- View states --------------------------------------------------------------------------------

void QvProject::Set_vfViewStates(const std::vector<float>& vfValues) {
  // Slots not given become 0, not -1: {5, 6} leaves 5, 6 and zeros. Given at least one value other
  // than -1 in front, or none, ViewStates_Restore takes the states as collected. Values beyond the
  // vector's size are dropped.
  std::fill(m_vfViewStates.begin(), m_vfViewStates.end(), 0.0f);
  for (std::size_t zi = 0; zi < vfValues.size() && zi < m_vfViewStates.size(); ++zi) m_vfViewStates[zi] = vfValues[zi];
}

// Slot numbers are shared with ViewStates_Restore, and a change in one must be made in the other.
// If the host has no timeline values to give, the timeline slots keep what they held.
void QvProject::ViewStates_Collect() {
  std::vector<float>& vf = m_vfViewStates;
  float afTimeline[QV_LIBRARYHOST_TIMELINE_VALUES];
  if (QvLibraryHost::Get_spLibraryHost()->Get_fTimelineViewStates(afTimeline))
    for (int zi = 0; zi < QV_LIBRARYHOST_TIMELINE_VALUES && static_cast<std::size_t>(zi) < vf.size(); ++zi)
      vf[zi] = afTimeline[zi];
  // Written after the timeline values, so these slots win should the timeline block reach this
  // far.
  if (vf.size() > 6) vf[6] = QvSlide::m_bInspectorMediaView ? 1.0f : 0.0f;
  if (vf.size() > 7) vf[7] = static_cast<float>(QvLibrary::m_eInspectorDrawMode);
  if (vf.size() > 8) vf[8] = static_cast<float>(QvLibrary::m_eMediaFilter);
  if (vf.size() > 10) vf[10] = static_cast<float>(QvLibrary::m_eKeyframe);
}

void QvProject::ViewStates_Restore() {
  // A -1 in the first slot means nothing was collected or set yet. The present state is then
  // collected first, so the restore puts back what is already in force instead of a row of -1.
  if (m_vfViewStates.empty() || m_vfViewStates[0] == -1.0f) ViewStates_Collect();
  // Guards against a vector shorter than the slots read here; fMissing is used for a slot it does
  // not have.
  const auto Slot = [this](std::size_t zi, float fMissing) {
    return zi < m_vfViewStates.size() ? m_vfViewStates[zi] : fMissing;
  };
  float afTimeline[QV_LIBRARYHOST_TIMELINE_VALUES];
  for (int zi = 0; zi < QV_LIBRARYHOST_TIMELINE_VALUES; ++zi) afTimeline[zi] = Slot(zi, -1.0f);
  QvLibraryHost::Get_spLibraryHost()->Set_fTimelineViewStates(afTimeline);
  // The exact comparison works because ViewStates_Collect writes precisely 1 or 0; another value
  // counts as off.
  QvSlide::m_bInspectorMediaView = Slot(6, 0.0f) == 1.0f;
  // The mode comes back as the whole number it was stored from; a fraction in the slot would be
  // cut off.
  QvLibrary::m_eInspectorDrawMode = static_cast<int>(Slot(7, 0.0f));
  QvLibrary::m_eMediaFilter = static_cast<int>(Slot(8, 0.0f));
  QvLibrary::m_eKeyframe = static_cast<int>(Slot(10, 0.0f));
}

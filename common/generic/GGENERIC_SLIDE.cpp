// Slides: the child lists, their links and ids, and the slide's own small state.
#include "generic/GGENERIC_SLIDE.h"

#include "geometry/GSITEM_ROOTS.h"

#include <boost/make_shared.hpp>

#include "generic/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/GGENERIC_ENUMS_MOVIE.h"
#include "generic/GGENERIC_FSPATH.h"
#include "generic/GGENERIC_SLIDECANVAS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_NOTATION.h"
#include "generic/GGENERIC_LIBRARY.h"
#include "generic/GGENERIC_MEDIAENTRY.h"
#include "generic/GGENERIC_PREFERENCES.h"
#include "generic/GGENERIC_TRACK.h"
#include "music/GMUSIC_SECTION.h"

namespace {

// The id-path key of each slide list that the slide addresses by position; empty for lists whose
// children are reached through their own levels.
const wchar_t* Get_wszPathKey(qvSlideRoot eRoot) {
  switch (eRoot) {
    case QV_SLIDEROOT_TRACK:
      return L"track";
    case QV_SLIDEROOT_SECTION:
      return L"section";
    case QV_SLIDEROOT_COMMENT:
      return L"comment";
    case QV_SLIDEROOT_CLIP:
      return L"clip";
    case QV_SLIDEROOT_EXERCISE:
      return L"exercise";
    default:
      return L"";
  }
}

}  // namespace

// These two flags are static, so one value applies to all slides.
bool QvSlide::m_bInspectorMediaView = false;
bool QvSlide::m_bPreventOverwriteStyle = false;

QvSlide::QvSlide()
    : QvItem(QV_ITEMTYPE_SLIDE),
      m_bCountOff(false),
      m_nCountOffBars(1),
      m_nBpm(120),
      m_nSlideNumber(0),
      m_ziTempReferenceTrack(-1),
      m_abChanged(),
      m_eMoviePreview(1),
      m_fPlayedBeats(0.0) {
  m_aeRowInstruments = {QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_GUITAR, QV_INSTRUMENT_BASS};
  m_abRowOn.fill(true);
  m_eSlide = QV_SLIDE_ANIMATION;
  Init_Programs();
}

// Copies the settings and the child lists but not the slide's place in a project: the number,
// change flags, temporary reference index and played position are reset, and the links to the
// media entry, slide media and reference track start empty.
QvSlide::QvSlide(const QvSlide& source)
    : QvItem(QV_ITEMTYPE_SLIDE),
      m_bCountOff(source.m_bCountOff),
      m_nCountOffBars(source.m_nCountOffBars),
      m_nBpm(source.m_nBpm),
      m_nSlideNumber(0),
      m_ziTempReferenceTrack(-1),
      m_abChanged(),
      m_eMoviePreview(source.m_eMoviePreview),
      m_fPlayedBeats(0.0),
      m_wfsPath(source.m_wfsPath) {
  m_aeRowInstruments = source.m_aeRowInstruments;
  m_abRowOn = source.m_abRowOn;
  m_abFrameLayers = source.m_abFrameLayers;
  m_eSlideInstrument = source.m_eSlideInstrument;
  m_ziSlideInstrModel = source.m_ziSlideInstrModel;
  m_eSlide = source.m_eSlide;
  m_eSlideTemplate = source.m_eSlideTemplate;
  m_eKey = source.m_eKey;
  for (int i = 0; i < QV_SLIDEROOT_COUNT; ++i) {
    QvItemVector vspSource(source.m_avspRoots[i]);
    QvItem::CopyItem(&vspSource, &m_avspRoots[i], true, false);
  }
}

boost::shared_ptr<QvItem> QvSlide::Get_spNewCopy() {
  const boost::shared_ptr<QvSlide> spCopy = boost::make_shared<QvSlide>(*this);
  // The children need a shared pointer to their slide, which weak_from_this() cannot supply inside
  // the constructor, so they are linked only once make_shared has returned.
  spCopy->UpdateChildrenIds();
  return spCopy;
}

bool QvSlide::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem);
  // Another item type, or the slide itself, leaves everything unchanged and returns true. Stopping
  // on self also keeps CopyItem from being given the same list as source and target.
  if (!spSlide || spSlide.get() == this) return true;
  // Only the child lists and the movie preview are taken over; tempo, key, path, template and the
  // other settings keep this slide's values.
  for (int i = 0; i < QV_SLIDEROOT_COUNT; ++i) QvItem::CopyItem(&spSlide->m_avspRoots[i], &m_avspRoots[i], true, false);
  m_eMoviePreview = spSlide->m_eMoviePreview;
  UpdateChildrenIds();
  return true;
}

boost::shared_ptr<QvMediaEntry> QvSlide::Get_spAssociatedMediaEntry() { return m_wpMediaEntry.lock(); }

void QvSlide::Set_spAssociatedMediaEntry(boost::shared_ptr<QvMediaEntry> spMediaEntry) {
  m_wpMediaEntry = spMediaEntry;
}

qvMedia QvSlide::Get_eMedia() { return QV_MEDIA_SLIDE; }

boost::filesystem::path QvSlide::Get_wfsPath() {
  // A living media entry decides the path. The slide's own m_wfsPath, which Set_wfsPath writes,
  // shows through only while no entry is linked.
  if (const boost::shared_ptr<QvMediaEntry> spEntry = m_wpMediaEntry.lock()) return spEntry->Get_wfsPath();
  return m_wfsPath;
}

void QvSlide::Set_wfsPath(boost::filesystem::path wfsPath) { m_wfsPath = wfsPath; }

unsigned QvSlide::Get_nItems(unsigned ziRoot) { return QvItemRoots::Get_nItems(m_avspRoots, ziRoot); }

boost::shared_ptr<QvItem> QvSlide::Get_spItem(unsigned ziRoot, unsigned zi) {
  return QvItemRoots::Get_spItem(m_avspRoots, ziRoot, zi);
}

QvItemVector* QvSlide::Get_pvspItems(unsigned ziRoot) { return QvItemRoots::Get_pvspItems(m_avspRoots, ziRoot); }

bool QvSlide::Get_bEmptyItems(unsigned ziRoot) { return Get_nItems(ziRoot) == 0; }

void QvSlide::UpdateChildrenIds() {
  // Empty when no shared pointer owns the slide yet; the children would then be left without a
  // parent and without a slide.
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  for (QvItemVector& vspList : m_avspRoots) {
    for (const boost::shared_ptr<QvItem>& spChild : vspList) {
      if (!spChild) continue;
      // These two id fields are what Get_spIdOwnerParent compares, so they have to be refreshed
      // whenever children are added or the slide's own id changes.
      spChild->m_id.m_eParentType = m_id.m_eType;
      spChild->m_id.m_ziParentIndex = m_id.m_ziIndex;
      spChild->Set_pvpParentContainer(&vspList);
      spChild->Set_spParentItem(spThis);
      // Sections and their items reach their slide through this link, not the parent item.
      spChild->Set_spParentSlide(boost::static_pointer_cast<QvSlide>(spThis));
      // Lets each child relink its own children in turn, for example an exercise step its cells.
      spChild->UpdateChildrenIds();
    }
  }
}

bool QvSlide::Add(boost::shared_ptr<QvItem> spItem, bool) {
  if (!spItem) return false;
  const qvItemType eType = spItem->Get_eItemType();
  const qvSlideRoot eRoot = QvRootUtils::Get_eSlideRoot(eType);
  // Maps the type to a list and back again. A type that does not come back as itself has no list
  // of its own on a slide and is refused, so it cannot land in another type's list.
  if (QvRootUtils::Get_eItemType(eRoot) != eType) return false;
  m_avspRoots[eRoot].push_back(spItem);
  UpdateChildrenIds();
  return true;
}

void QvSlide::Add_spTrack(boost::shared_ptr<QvTrack> spTrack) {
  if (!spTrack) return;
  m_avspRoots[QV_SLIDEROOT_TRACK].push_back(spTrack);
  UpdateChildrenIds();
}

boost::shared_ptr<QvTrack> QvSlide::Get_spTrack(int i) {
  const QvItemVector& vspTracks = m_avspRoots[QV_SLIDEROOT_TRACK];
  if (i < 0 || static_cast<std::size_t>(i) >= vspTracks.size()) return {};
  // An entry that is not a track gives an empty pointer, the same result as an index out of range.
  return boost::dynamic_pointer_cast<QvTrack>(vspTracks[i]);
}

// Walks the lists in root order and returns the first owner of the id, looking below the direct
// children only for sections, canvas cells and track regions. The path is extended only on
// success: for the second track, "slide=3" becomes "slide=3,track=1", and an empty path becomes
// "track=1".
boost::shared_ptr<QvItem> QvSlide::Get_spIdOwner(const QvId& id, std::wstring* pwszPath) {
  for (int r = 0; r < QV_SLIDEROOT_COUNT; ++r) {
    const std::wstring wszKey = Get_wszPathKey(static_cast<qvSlideRoot>(r));
    const QvItemVector& vspList = m_avspRoots[r];
    for (std::size_t zi = 0; zi < vspList.size(); ++zi) {
      const boost::shared_ptr<QvItem>& spChild = vspList[zi];
      if (!spChild) continue;
      // The level text is prepared before the match is known, but it reaches the caller's path
      // only on a hit. Lists without a key add no level at all.
      const std::wstring wszLevel =
          wszKey.empty() ? std::wstring()
                         : (pwszPath && !pwszPath->empty() ? L"," : L"") + wszKey + L"=" + std::to_wstring(zi);
      if (spChild->m_id == id) {
        if (pwszPath) *pwszPath += wszLevel;
        return spChild;
      }
      // Items inside a section have section-relative paths of their own; they are found here only
      // when no path is asked for.
      if (r == QV_SLIDEROOT_SECTION && !pwszPath) {
        const boost::shared_ptr<QvSection> spSection = boost::dynamic_pointer_cast<QvSection>(spChild);
        if (const boost::shared_ptr<QvItem> spFound = spSection ? spSection->Get_spIdOwner(id, nullptr) : nullptr)
          return spFound;
        // The section has already searched its own items, and the cases below concern other lists.
        continue;
      }
      // The canvas has no path key, so a cell is addressed as "cell=4" directly under the slide,
      // using its index in its own container.
      if (r == QV_SLIDEROOT_SLIDECANVAS && id.m_eType == QV_ITEMTYPE_CELL) {
        const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::dynamic_pointer_cast<QvSlideCanvas>(spChild);
        const boost::shared_ptr<QvItem> spCell = spCanvas ? spCanvas->Get_spIdOwner(id) : nullptr;
        if (!spCell) continue;
        if (pwszPath)
          *pwszPath += (pwszPath->empty() ? L"cell=" : L",cell=") + std::to_wstring(spCell->Get_ziIndexInContainer());
        return spCell;
      }
      if (r == QV_SLIDEROOT_TRACK && id.m_eType == QV_ITEMTYPE_REGION) {
        const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(spChild);
        if (!spTrack) continue;
        // Works on a copy that already includes this track's level. A track without the region can
        // therefore leave no trace in the caller's path, which is replaced only after a hit.
        std::wstring wszPath = pwszPath ? *pwszPath + wszLevel : std::wstring();
        if (const boost::shared_ptr<QvItem> spRegion = spTrack->Get_spIdOwner(id, pwszPath ? &wszPath : nullptr)) {
          if (pwszPath) *pwszPath = wszPath;
          return spRegion;
        }
      }
    }
  }
  return {};
}

boost::shared_ptr<QvItem> QvSlide::Get_spIdOwnerParent(const QvId& id) {
  for (const QvItemVector& vspList : m_avspRoots) {
    for (const boost::shared_ptr<QvItem>& spChild : vspList) {
      if (!spChild) continue;
      // Compares the parent half of the id with each direct child's own type and index. The slide
      // itself and deeper items are not tested, so a parent further down gives an empty result.
      if (spChild->m_id.m_eType == id.m_eParentType && spChild->m_id.m_ziIndex == id.m_ziParentIndex) return spChild;
    }
  }
  return {};
}

bool QvSlide::Get_bSection(qvSection eSection) {
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_SECTION])
    if (const boost::shared_ptr<QvSection> spSection = boost::dynamic_pointer_cast<QvSection>(spItem))
      if (spSection->Get_eSection() == eSection) return true;
  return false;
}

void QvSlide::Update_RhymeSchemes() {}

void QvSlide::Set_eMoviePreview(int eMode) {
  // Setting the same mode again returns early, so it does not mark the slide modified.
  if (m_eMoviePreview == eMode) return;
  m_eMoviePreview = eMode;
  Set_bModified(true);
}

// ---- Tempo, count-off, numbering and change flags -------------------------------------------------

double QvSlide::Get_fBeatsCountoff(int eMidiUsage) {
  // Counts four beats to a bar: two count-off bars give 8.0. Any eMidiUsage other than 0, or a
  // count-off that is switched off, gives 0.
  return eMidiUsage == 0 && m_bCountOff ? 4.0 * m_nCountOffBars : 0.0;
}

std::wstring QvSlide::Get_wszSlideNumber() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spAssociatedMediaEntry();
  // A skipped slide shows "X" in place of its number, and Get_wszDetailedName then begins "Slide X
  // - ".
  if (spEntry && spEntry->m_bSkipSlide) return L"X";
  return std::to_wstring(Get_nSlideNumber());
}

std::wstring QvSlide::Get_wszDetailedName() {
  return L"Slide " + Get_wszSlideNumber() + L" - " + QvWidePath(QvStdPath(Get_wfsPath()).filename());
}

bool QvSlide::Get_bChanged(qvItemChange eChange) {
  const int zi = static_cast<int>(eChange);
  // The range test comes first, so an enum value outside the flag array reads as unchanged instead
  // of indexing past it.
  return zi >= 0 && zi < QV_ITEMCHANGE_COUNT && m_abChanged[zi];
}

void QvSlide::Set_bChanged(qvItemChange eChange, bool bChanged) {
  const int zi = static_cast<int>(eChange);
  if (zi >= 0 && zi < QV_ITEMCHANGE_COUNT) m_abChanged[zi] = bChanged;
}

// ---- Tracks and the reference track ---------------------------------------------------------------

bool QvSlide::Del_spTrack(boost::shared_ptr<QvTrack> spTrack) {
  QvItemVector& vspTracks = m_avspRoots[QV_SLIDEROOT_TRACK];
  // Makes sure the track belongs to this slide before anything is altered; a track from elsewhere
  // is refused and keeps its image entry.
  if (!spTrack || !QvItem::Find_spItem(spTrack, &vspTracks)) return false;
  // The by-value parameter still owns the track after it has left the list, so the lines below can
  // go on using it.
  QvItem::Remove_spItem(spTrack, &vspTracks);
  spTrack->Set_spImageMediaEntry(boost::shared_ptr<QvMediaEntry>(), false);
  // Reset by hand, because the caller may keep the removed track alive and the weak pointer would
  // then go on returning it as the reference.
  if (m_wpReferenceTrack.lock() == spTrack) m_wpReferenceTrack.reset();
  Set_bModified(true);
  return true;
}

// Returns the current reference while it is alive; otherwise the first track is adopted and
// remembered. A slide without tracks gives an empty pointer, and the next call tries again.
boost::shared_ptr<QvTrack> QvSlide::AssertReferenceTrack() {
  if (const boost::shared_ptr<QvTrack> spTrack = m_wpReferenceTrack.lock()) return spTrack;
  const boost::shared_ptr<QvTrack> spFirst = Get_spTrack(0);
  m_wpReferenceTrack = spFirst;
  return spFirst;
}

// Stores the reference track as a position, and Apply_ziTempReferenceTrack turns that position
// back into a track. Used as a pair around a replacement of the track objects, they keep the
// reference: position 2 before selects whatever track is at position 2 afterwards, so the order
// must not change in between.
void QvSlide::Update_ziTempReferenceTrack() {
  // -1 stands for no saved position and remains when the reference is gone or not in the list.
  m_ziTempReferenceTrack = -1;
  const boost::shared_ptr<QvTrack> spReference = m_wpReferenceTrack.lock();
  if (!spReference) return;
  int zi = -1;
  if (QvItem::Get_ziIndexInContainer(spReference, &m_avspRoots[QV_SLIDEROOT_TRACK], &zi)) m_ziTempReferenceTrack = zi;
}

void QvSlide::Apply_ziTempReferenceTrack() {
  if (m_ziTempReferenceTrack < 0) return;
  // A position past the end of the list leaves the present reference alone. The saved position is
  // used up either way, so a second call does nothing.
  if (const boost::shared_ptr<QvTrack> spTrack = Get_spTrack(m_ziTempReferenceTrack)) m_wpReferenceTrack = spTrack;
  m_ziTempReferenceTrack = -1;
}

// ---- Slide media ----------------------------------------------------------------------------------

boost::shared_ptr<QvMediaEntry> QvSlide::Get_spSlideMediaEntry(int eSlot) {
  if (eSlot < 0 || eSlot >= QV_SLIDEMEDIA_COUNT) return {};
  return m_awpSlideMedia[eSlot].lock();
}

void QvSlide::Set_spSlideMediaEntry(int eSlot, boost::shared_ptr<QvMediaEntry> spEntry) {
  if (eSlot < 0 || eSlot >= QV_SLIDEMEDIA_COUNT) return;
  // An expired slot locks to an empty pointer, so clearing it counts as no change and does not
  // mark the slide modified.
  if (m_awpSlideMedia[eSlot].lock() == spEntry) return;
  m_awpSlideMedia[eSlot] = spEntry;
  Set_bModified(true);
}

void QvSlide::Set_spSldeMediaAsTargets() {
  // Goes through the slots in order and skips those that are unset, whose entry is gone or whose
  // entry holds no item.
  for (const boost::weak_ptr<QvMediaEntry>& wpEntry : m_awpSlideMedia)
    if (const boost::shared_ptr<QvMediaEntry> spEntry = wpEntry.lock())
      if (const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem()) spItem->Set_bTarget(true);
}

boost::shared_ptr<QvSlideCanvas> QvSlide::Get_spSlideCanvas() {
  // The first canvas in the list is the slide's canvas; entries of another class are passed over.
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_SLIDECANVAS])
    if (const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::dynamic_pointer_cast<QvSlideCanvas>(spItem))
      return spCanvas;
  return {};
}

boost::shared_ptr<QvSection> QvSlide::Get_spSection(unsigned zi) {
  const QvItemVector& vspSections = m_avspRoots[QV_SLIDEROOT_SECTION];
  return zi < vspSections.size() ? boost::dynamic_pointer_cast<QvSection>(vspSections[zi]) : nullptr;
}

// Reads slot 1 as a geometry and returns that geometry's child instrument, not the geometry
// itself. An empty slot, an entry without an item or an item of another class gives an empty
// pointer, since the cast of an empty pointer is empty too.
boost::shared_ptr<QvGeometry> QvSlide::Get_spSlideMedia_GEOMETRY_INSTRUMENT() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spSlideMediaEntry(1);
  const boost::shared_ptr<QvGeometry> spGeometry =
      spEntry ? boost::dynamic_pointer_cast<QvGeometry>(spEntry->Get_spItem()) : nullptr;
  return spGeometry ? spGeometry->Get_spChildInstrument() : nullptr;
}

boost::shared_ptr<QvNotation> QvSlide::Get_spSlideMedia_NOTATION() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spSlideMediaEntry(3);
  return spEntry ? boost::dynamic_pointer_cast<QvNotation>(spEntry->Get_spItem()) : nullptr;
}

qvSlideTemplate QvSlide::Get_eTargetSlideTemplate() {
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) return spSlide->Get_eSlideTemplate();
  // Without a target slide the preference decides. Its setter clamps to 0 through
  // QV_SLIDETEMPLATE_COUNT - 1, so the cast yields a valid template.
  return static_cast<qvSlideTemplate>(
      QvControllerPreferences::Get_spControllerPreferences()->Get_iParameter(L"General.Template"));
}

// Stops the build when the number of section tracks changes, because the row accessors below are
// bounded by kSectionTracks and not by the enum's own count.
static_assert(QV_SECTIONTRACK_COUNT == 8, "one row flag per section track");

bool QvSlide::Get_bRowOn(qvSectionTrack eTrack) const {
  const int zi = static_cast<int>(eTrack);
  // A track outside the flag array reads as off, although the default constructor switches all
  // rows on; Set_bRowOn ignores such a track.
  return zi >= 0 && zi < kSectionTracks && m_abRowOn[zi];
}

void QvSlide::Set_bRowOn(qvSectionTrack eTrack, bool bOn) {
  const int zi = static_cast<int>(eTrack);
  if (zi >= 0 && zi < kSectionTracks) m_abRowOn[zi] = bOn;
}

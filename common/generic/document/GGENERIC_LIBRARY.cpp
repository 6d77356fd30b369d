// The library: singleton, lists and filing, re-linking, library-wide updates, process-wide modes,
// the inspector page and the default library host.
//
// Sections:
// ---- The library host ----
// ---- Statics and singleton ----
// ---- Construction ----
// ---- Lists ----
// ---- Library-wide updates and queries ----
// ---- Inspector ----
// ---- Scope guards ----
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"

#include <boost/make_shared.hpp>
#include <thread>

#include "basics/QvFloatingBoxEnums.h"
#include "basics/QvOSDependent.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvInspectorSheet.h"
#include "images/QvMovie.h"

namespace {

// Holds the document's root lists and keeps every filed item linked to them. An item comes in
// through File, which puts it in the list of its type, links its ids and parent, makes it the
// target and updates the beat boxes; it goes out through Del_spItem or Clear, which also drop it
// from the id cache. Selection and box refreshes pass through the installed library host, which
// can be replaced at run time. The first Get_spLibrary call creates the library, records the
// document thread and installs the item host, so other entry points reach the library through it.
// The scope guards at the end save a selection or a played position and put it back.
boost::shared_ptr<QvLibraryHost>& InstalledLibraryHost() {
  static boost::shared_ptr<QvLibraryHost> s_spHost = boost::make_shared<QvLibraryHost>();
  return s_spHost;
}

// Never destroyed: items still filed at exit must not outlive the registries their destructors
// report to, so the library simply stays until the process ends.
boost::shared_ptr<QvLibrary>& TheLibrary() {
  static boost::shared_ptr<QvLibrary>* s_pspLibrary = new boost::shared_ptr<QvLibrary>();
  return *s_pspLibrary;
}
// Written each time Get_spLibrary makes a library, so after Forget_Library the next thread to ask
// becomes the document thread.
std::thread::id s_idDocumentThread;

}  // namespace

// ---- The library host ---------------------------------------------------------------------------

void QvLibraryHost::UnselectAll(bool bRefreshView, bool bRefreshSelection) {
  // The loop walks a copy, so it does not depend on the live list staying unchanged while
  // Set_bSelected runs.
  const QvItemVector vspSelected = *Get_pvpSelectedItems();
  for (const boost::shared_ptr<QvItem>& spItem : vspSelected)
    if (spItem) spItem->Set_bSelected(false);
  Get_pvpSelectedItems()->clear();
  if (bRefreshView) UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
  if (bRefreshSelection) UpdateFloatingBoxes(QV_UIUPDATE_INSPECTOR, 0);
}

void QvLibraryHost::SelectAfterCreation(const boost::shared_ptr<QvItem>& spItem, bool bUnselectOthers, bool) {
  if (!spItem) return;
  if (bUnselectOthers) {
    const QvItemVector vspSelected = *Get_pvpSelectedItems();
    for (const boost::shared_ptr<QvItem>& spOther : vspSelected)
      if (spOther && spOther != spItem) spOther->Set_bSelected(false);
    // The item itself leaves the list here too if it was selected, and is appended again below:
    // with A and B selected, choosing B ends with B alone.
    Get_pvpSelectedItems()->clear();
  }
  // Reached with the item still listed only when the others were kept; the selection is then
  // unchanged and no inspector refresh is sent.
  if (QvItem::Find_spItem(spItem, Get_pvpSelectedItems())) return;
  Get_pvpSelectedItems()->push_back(spItem);
  spItem->Set_bSelected(true);
  UpdateFloatingBoxes(QV_UIUPDATE_INSPECTOR, 0);
}

boost::shared_ptr<QvLibraryHost> QvLibraryHost::Get_spLibraryHost() { return InstalledLibraryHost(); }

bool QvLibraryHost::Get_bGUIKeyDown() { return QvOSDependent::OSView_Get_bGUIKeyDown(0); }

void QvLibraryHost::Set_spLibraryHost(const boost::shared_ptr<QvLibraryHost>& spHost) {
  // A restored default is a new object, so its selection starts empty rather than carrying over
  // from the host it replaces.
  InstalledLibraryHost() = spHost ? spHost : boost::make_shared<QvLibraryHost>();
}

// ---- Statics and singleton ----------------------------------------------------------------------

qvGeoInteract QvLibrary::m_eGeoInteract = QV_GEOINTERACT_MODELING;
int QvLibrary::m_eInspectorDrawMode = 1;
int QvLibrary::m_eMediaFilter = 1;
bool QvLibrary::m_bHideAutoAudio_Tracks_Media = true;
int QvLibrary::m_eGeoControls = 0;
int QvLibrary::m_eViewEditMode = 0;
int QvLibrary::m_eKeyframe = 0;
boost::shared_ptr<QvSlide> QvLibrary::m_spSlideBeingCreated;

boost::shared_ptr<QvLibrary> QvLibrary::Get_spLibrary() {
  boost::shared_ptr<QvLibrary>& spLibrary = TheLibrary();
  if (!spLibrary) {
    s_idDocumentThread = std::this_thread::get_id();
    spLibrary = boost::make_shared<QvLibrary>();
    // Runs after the new library is stored, so a Get_spLibrary call made during the installation
    // finds it instead of making a second one.
    QvLibraryItemHost::Install();
  }
  return spLibrary;
}

// The process-state reset lets the library go so that the next Get_spLibrary makes it afresh and
// installs its hosts again, as at a process's first call.
void QvGenericState::Forget_Library() { TheLibrary().reset(); }

bool QvLibrary::Get_bDocumentThread() {
  // Makes sure a thread id has been recorded. If this call is the one that creates the library,
  // the caller becomes the document thread and the answer is true.
  Get_spLibrary();
  return std::this_thread::get_id() == s_idDocumentThread;
}

// ---- Construction -------------------------------------------------------------------------------

QvLibrary::QvLibrary() : QvItem(QV_ITEMTYPE_LIBRARY), m_wszName(L"Untitled") {
  Set_bModified(false);
  for (QvItemVector& vspList : m_avspRoots) QvItem::DeleteAll(&vspList, true);
}

QvLibrary::QvLibrary(const QvLibrary& source) : QvItem(QV_ITEMTYPE_LIBRARY), m_wszName(source.m_wszName) {
  for (int i = 0; i < QV_LIBROOT_COUNT; ++i) {
    // The source is const and CopyItem takes a pointer to a list it may change, so it is given a
    // local list of the same shared pointers.
    QvItemVector vspSource(source.m_avspRoots[i]);
    QvItem::CopyItem(&vspSource, &m_avspRoots[i], true, false);
  }
}

QvLibrary& QvLibrary::operator=(const QvLibrary& source) {
  if (this == &source) return *this;
  m_wszName = source.m_wszName;
  for (int i = 0; i < QV_LIBROOT_COUNT; ++i) {
    QvItemVector vspSource(source.m_avspRoots[i]);
    QvItem::CopyItem(&vspSource, &m_avspRoots[i], true, false);
  }
  return *this;
}

QvLibrary::~QvLibrary() {
  for (QvItemVector& vspList : m_avspRoots) QvItem::DeleteAll(&vspList, true);
  m_mapIdCache.clear();
}

boost::shared_ptr<QvItem> QvLibrary::Get_spNewCopy() { return boost::make_shared<QvLibrary>(*this); }

bool QvLibrary::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // Another type is accepted without copying anything, so true does not mean that the contents
  // were taken over. False is kept for an empty pointer.
  if (spItem->Get_eItemType() != QV_ITEMTYPE_LIBRARY) return true;
  if (const boost::shared_ptr<QvLibrary> spLibrary = boost::dynamic_pointer_cast<QvLibrary>(spItem)) *this = *spLibrary;
  return true;
}

// Returns to the default name and an unmodified state, whereas Clear keeps the name and marks the
// library modified.
void QvLibrary::Reset() {
  m_wszName = L"Untitled";
  Set_bModified(false);
  for (QvItemVector& vspList : m_avspRoots) QvItem::DeleteAll(&vspList, true);
}

// ---- Lists --------------------------------------------------------------------------------------

bool QvLibrary::Get_bEmpty() {
  for (const QvItemVector& vspList : m_avspRoots)
    if (!vspList.empty()) return false;
  return true;
}

unsigned QvLibrary::Get_nItems(unsigned ziRoot) {
  return ziRoot < QV_LIBROOT_COUNT ? static_cast<unsigned>(m_avspRoots[ziRoot].size()) : 0;
}

boost::shared_ptr<QvItem> QvLibrary::Get_spItem(unsigned ziRoot, unsigned zi) {
  // The root is tested first because the second test already indexes the array with it.
  if (ziRoot >= QV_LIBROOT_COUNT || zi >= m_avspRoots[ziRoot].size()) return {};
  return m_avspRoots[ziRoot][zi];
}

QvItemVector* QvLibrary::Get_pvspItems(unsigned ziRoot) {
  return ziRoot < QV_LIBROOT_COUNT ? &m_avspRoots[ziRoot] : nullptr;
}

bool QvLibrary::Add(boost::shared_ptr<QvItem> spItem) { return File(spItem, false, 0); }

bool QvLibrary::Add_at_zindex(boost::shared_ptr<QvItem> spItem, unsigned ziPosition) {
  return File(spItem, true, ziPosition);
}

// The item is linked before it becomes the target, so the target names it as it now stands.
bool QvLibrary::File(boost::shared_ptr<QvItem> spItem, bool bAtPosition, unsigned ziPosition) {
  if (!spItem) return false;
  const qvItemType eType = spItem->Get_eItemType();
  qvLibRoot eRoot;
  if (QvRootUtils::ItemType_To_LibRoot(eType, &eRoot)) {
    QvItemVector& vspList = m_avspRoots[eRoot];
    if (bAtPosition) {
      // A position equal to the size is valid and appends: in a list of 3, positions 0 to 3 are
      // taken and 4 is refused before anything has changed.
      if (ziPosition > vspList.size()) return false;
      vspList.insert(vspList.begin() + ziPosition, spItem);
    } else {
      vspList.push_back(spItem);
    }
  } else if (eType == QV_ITEMTYPE_SECTION) {
    // Sections have no list at the root; they belong to a slide's song, here that of the target
    // slide.
    if (const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide()) spSlide->Add(spItem, false);
  } else {
    return false;
  }
  // Drops any parent identity the item brought from elsewhere; the linking below writes the
  // library's own. A section is left out because its parent is not the library.
  if (eType != QV_ITEMTYPE_SECTION) {
    spItem->m_id.m_ziParentIndex = 0;
    spItem->m_id.m_eParentType = QV_ITEMTYPE_NONE;
  }
  UpdateBBox();
  qvLibRoot eHeldRoot;
  // An insertion is never held back, since it shifts the items behind it, and a section is not
  // either, having no root list to be linked to.
  const bool bHeld = s_nFilingHeld > 0 && !bAtPosition && QvRootUtils::ItemType_To_LibRoot(eType, &eHeldRoot);
  if (bHeld) {
    // Appending changes no other item's links or beat box: the new one alone is brought up to
    // date now, the rest when the filing scope ends.
    LinkItem(spItem, m_avspRoots[eHeldRoot]);
    s_bFilingPending = true;
  } else {
    // Comes before Set_bTarget below, as does the single link in the held branch. Moving it later
    // would make the target record an id whose parent parts are still cleared.
    UpdateChildrenIds();
  }
  spItem->Set_bTarget(true);
  if (bHeld) {
    // Items at the root do not follow one another in time, so each starts from its own cursor of
    // 0, as in Update_fBeatBox.
    double fCursor = 0.0;
    spItem->Update_fBeatBox(&fCursor);
  } else {
    Update_fBeatBox();
  }
  Set_bModified(true);
  return true;
}

bool QvLibrary::Del_spItem(qvLibRoot eRoot, boost::shared_ptr<QvItem> spItem) {
  if (eRoot < 0 || eRoot >= QV_LIBROOT_COUNT || !spItem) return false;
  QvItemVector& vspList = m_avspRoots[eRoot];
  for (auto it = vspList.begin(); it != vspList.end(); ++it) {
    if (*it != spItem) continue;
    // The by-value parameter keeps the item alive through the erase and the cache removal. The
    // iterator is invalid from here on, so the method must return and removes one occurrence at
    // most.
    vspList.erase(it);
    Del_spCachedItem(spItem);
    Set_bModified(true);
    return true;
  }
  return false;
}

bool QvLibrary::Forget_spItem_IfMade(const boost::shared_ptr<QvItem>& spItem) {
  const boost::shared_ptr<QvLibrary>& spLibrary = TheLibrary();
  qvLibRoot eRoot;
  // Goes to the stored pointer because Get_spLibrary would create a library. Types without a root
  // list, such as a section, give false.
  if (!spLibrary || !spItem || !QvRootUtils::ItemType_To_LibRoot(spItem->Get_eItemType(), &eRoot)) return false;
  return spLibrary->Del_spItem(eRoot, spItem);
}

// The lists are emptied before their items go: an item that goes may take another out of them
// (a material its preview scene).
void QvLibrary::Clear() {
  for (QvItemVector& vspList : m_avspRoots) {
    // Lives for one round of the loop, so the items of a list go at the closing brace, while the
    // lists after it are still filled.
    QvItemVector vspGone;
    vspGone.swap(vspList);
  }
  Reset_IdCache();
  Set_bModified(true);
}

void QvLibrary::UpdateChildrenIds() {
  for (QvItemVector& vspList : m_avspRoots)
    for (const boost::shared_ptr<QvItem>& spItem : vspList) LinkItem(spItem, vspList);
}

void QvLibrary::LinkItem(const boost::shared_ptr<QvItem>& spItem, QvItemVector& vspList) {
  if (!spItem) return;
  // The parent's kind and serial are part of an item's identity and of its key in the id cache, so
  // an item filed elsewhere answers to a different id once linked here.
  spItem->m_id.m_eParentType = m_id.m_eType;
  spItem->m_id.m_ziParentIndex = m_id.m_ziIndex;
  spItem->Set_pvpParentContainer(&vspList);
  // Locking the weak pointer gives an empty parent, rather than an exception, when no shared
  // pointer owns the library.
  spItem->Set_spParentItem(weak_from_this().lock());
  const qvItemType eType = spItem->Get_eItemType();
  // These four kinds pass the relinking on to their own children; for other kinds it ends at the
  // item.
  if (eType == QV_ITEMTYPE_GEOMETRY || eType == QV_ITEMTYPE_PROJECT || eType == QV_ITEMTYPE_SLIDE ||
      eType == QV_ITEMTYPE_NOTATION)
    spItem->UpdateChildrenIds();
}

// ---- Library-wide updates and queries -----------------------------------------------------------

void QvLibrary::Update_fBeatBox() {
  const boost::shared_ptr<QvSlide> spTargetSlide = Get_spTargetSlide();
  for (const QvItemVector& vspList : m_avspRoots) {
    for (const boost::shared_ptr<QvItem>& spItem : vspList) {
      // The target slide is left for last, so that it is laid out after every other item has been
      // updated. It is updated even if it stands in none of the lists.
      if (!spItem || spItem == spTargetSlide) continue;
      double fTotal = 0.0;
      spItem->Update_fBeatBox(&fTotal);
    }
  }
  if (spTargetSlide) {
    double fTotal = 0.0;
    spTargetSlide->Update_fBeatBox(&fTotal);
  }
}

void QvLibrary::Update_RhymeSchemes() {
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_LIBROOT_SLIDE])
    if (const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem))
      spSlide->Update_RhymeSchemes();
}

// Goes through each project's entries by index and stops at the first index that gives no entry,
// so entries must be numbered without gaps.
void QvLibrary::LoadPreviewFiles() {
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_LIBROOT_PROJECT]) {
    const boost::shared_ptr<QvProject> spProject = boost::dynamic_pointer_cast<QvProject>(spItem);
    if (!spProject) continue;
    // A preview file not yet shown is read when it is first drawn.
    for (int i = 0; const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(i); ++i)
      QvUIFileIO::Get_spUIFileIO()->LoadPreview_OnFirstUse(spEntry);
  }
}

// Adds up all open projects, not just the target one: 3 entries of the kind in one and 2 in
// another give 5.
unsigned QvLibrary::Get_nMediaItems(qvMedia eMedia) {
  unsigned n = 0;
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_LIBROOT_PROJECT])
    if (const boost::shared_ptr<QvProject> spProject = boost::dynamic_pointer_cast<QvProject>(spItem))
      n += spProject->Get_nMediaEntriesByType(eMedia);
  return n;
}

std::wstring QvLibrary::Get_wszPathName() {
  return QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_TEMPORARY, L"OldLibrary");
}

// The 3D view's mouse editing reads a mode word of its own: 0 for modeling and panning alike.
void QvLibrary::Set_eGeoInteract(qvGeoInteract eMode) {
  m_eGeoInteract = eMode;
  switch (eMode) {
    case QV_GEOINTERACT_MODELING:
    case QV_GEOINTERACT_PAN_VIEW:
      m_eViewEditMode = 0;
      break;
    case QV_GEOINTERACT_ZOOM_VIEW:
      m_eViewEditMode = 2;
      break;
    case QV_GEOINTERACT_ROTATE_VIEW:
      m_eViewEditMode = 1;
      break;
    // Any other mode is stored in m_eGeoInteract but leaves the view's mode word at its last
    // value, which is then published again below.
    default:
      break;
  }
  // The scene's view editing reads the kind from the process-wide settings.
  QvItem::m_systemInfo.m_eViewEditMode = m_eViewEditMode;
}

// The draw mode belongs to the target project, so the answer can change when the target does.
// Without a project it is shaded, and the setter below does nothing.
qvGeoDrawMode QvLibrary::Get_eGeoDrawMode() {
  const boost::shared_ptr<QvProject> spProject = Get_spTargetProject();
  return spProject ? spProject->m_eGeoDrawMode : QV_GEODRAWMODE_SHADED;
}

void QvLibrary::Set_eGeoDrawMode(qvGeoDrawMode eMode) {
  if (const boost::shared_ptr<QvProject> spProject = Get_spTargetProject()) spProject->m_eGeoDrawMode = eMode;
}

// Kept by the target slide; without one the answer is 1 and a value being set is dropped.
int QvLibrary::Get_eMoviePreview() {
  const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide();
  return spSlide ? spSlide->Get_eMoviePreview() : 1;
}

void QvLibrary::Set_eMoviePreview(int eMode) {
  if (const boost::shared_ptr<QvSlide> spSlide = Get_spTargetSlide()) spSlide->Set_eMoviePreview(eMode);
}

// Numbers the three work boxes for drawing, which are not the box kinds themselves: the Timeline
// is box kind 2 but case 1. Any other box gives 0.
int QvLibrary::Get_eDrawModeCase() {
  switch (QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork()) {
    case QV_FLOATINGBOX_TIMELINE:
      return 1;
    case QV_FLOATINGBOX_3D_FRAME:
      return 2;
    case QV_FLOATINGBOX_SLIDES:
      return 3;
    default:
      return 0;
  }
}

bool QvLibrary::Get_bSongEditEnabled() {
  switch (Get_eSelectedItemType()) {
    case QV_ITEMTYPE_TEXT_LINE:
    case QV_ITEMTYPE_NOTE:
    case QV_ITEMTYPE_CHORD:
    case QV_ITEMTYPE_DRUMS:
    case QV_ITEMTYPE_VOXLINE:
    case QV_ITEMTYPE_SECTION:
    case QV_ITEMTYPE_MELODY:
      return true;
    default:
      return false;
  }
}

// ---- Inspector ----------------------------------------------------------------------------------

namespace {

constexpr int kLibraryPage = 0;  // "Main", the library's one page

}  // namespace

bool QvLibrary::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return false;
  // The rows are built once, on an empty sheet; later calls only rewrite the title and the values.
  // A change to the rows therefore does not reach a sheet that already has its page.
  if (spSheet->m_nPages == 0) {
    const boost::shared_ptr<QvInspectorPage> spPage = QvInspectorPage::Get_spTempPage();
    // The temporary page is shared, so whatever an earlier user left on it has to go first.
    spPage->Reset();
    spPage->m_wszTitle = L"Main";
    for (int i = 0; i < QV_MEDIA_COUNT; ++i) {
      // Media kind i is named by library root i + 2, so kind 0 takes the name of root 2. The two
      // enums must keep this distance.
      const std::wstring wszLabel = QvRootUtils::Get_wszLibRoot(static_cast<qvLibRoot>(i + 2)) + L":";
      spPage->Add_spEntry(wszLabel.c_str(), QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, i, 0, 1, 3);
      spPage->Add_spEntry(L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, i, 1, 3, 3);
    }
    spSheet->Add_spPage(spPage);
    spPage->Reset();
  }
  spSheet->m_wszTitle = bMultiple ? L"Multiple Libraries" : L"Library";
  for (int i = 0; i < QV_MEDIA_COUNT; ++i) {
    // Each kind has two entries, the label at 2 * i and the field at 2 * i + 1: kind 2 has its
    // label at 4 and its count at 5. Adding a row above or between them breaks this index.
    spSheet->SetInspectorPageEntry_i(kLibraryPage, 2 * i + 1,
                                     static_cast<int>(Get_nMediaItems(static_cast<qvMedia>(i))));
    spSheet->SetInspectorPageEntry_b(kLibraryPage, 2 * i + 1, true);
  }
  return true;
}

bool QvLibrary::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int,
                                        boost::shared_ptr<QvInspectorEntry>, bool bRefill, bool /*bSpare*/,
                                        bool /*bFromPanel*/) {
  // The fields show counts worked out from the projects, so an edited value is not stored; a
  // refill writes the current counts over it.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

// ---- Scope guards -------------------------------------------------------------------------------

QvScopeSelection::QvScopeSelection() {
  // The count is checked because Get_spSelectedItem answers with the library itself when nothing
  // is selected, and that would be restored as a selection. Only the first selected item is kept,
  // so several come back as one.
  if (QvLibrary::Get_nSelectedItems() > 0) m_spSelection = QvLibrary::Get_spSelectedItem();
}

QvScopeSelection::~QvScopeSelection() {
  if (!m_spSelection) {
    // Nothing was selected at the start, so whatever was selected during the scope is cleared,
    // with both refreshes.
    QvLibrary::UnselectAll(true, true);
    return;
  }
  boost::shared_ptr<QvItem> spRestored = m_spSelection;
  // The slide may have rebuilt its instrument meanwhile: the one it has now is restored.
  if (spRestored->Get_eItemType() == QV_ITEMTYPE_GEOMETRY && spRestored->Get_bInstrument())
    if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide())
      if (const boost::shared_ptr<QvGeometry> spRebuilt = spSlide->Get_spSlideMedia_GEOMETRY_INSTRUMENT())
        spRestored = spRebuilt;
  QvLibrary::SelectAfterCreation(spRestored, true, false);
}

// The position is read even without the restore flag, which matters only at the end. An empty
// slide is allowed: it records 0 and nothing is written back.
QvScopeTimeLineNeedle::QvScopeTimeLineNeedle(boost::shared_ptr<QvSlide> spSlide, bool bRestore)
    : m_spSlide(spSlide), m_fPlayedBeats(spSlide ? spSlide->Get_fPlayed_In_Beats() : 0.0), m_bRestore(bRestore) {}

QvScopeTimeLineNeedle::~QvScopeTimeLineNeedle() {
  // A slide at beat 12.5 when the scope began returns there, wherever playback or editing moved it
  // meanwhile. The guard shares ownership, so the slide is still alive here.
  if (m_bRestore && m_spSlide) m_spSlide->Set_fPlayed_In_Beats(m_fPlayedBeats);
}

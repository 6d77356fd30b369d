// QvNotation: construction and copying, the five lists and their indexes,
// colours and metadata, default staves, the active staff group and target staff, identity and
// load linkage, the inspector page and keys, and the active-group scope guard.
//
// Sections:
// ---- Helpers ----
// ---- Construction and copying ----
// ---- Item state ----
// ---- Colours and metadata ----
// ---- The five lists ----
// ---- Indexes and totals ----
// ---- Default staves ----
// ---- Active staff group and target staff ----
// ---- Identity and load linkage ----
// ---- Inspector and keys ----
// ---- Scope guard ----
#include "music/GMUSIC_NOTATION.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <filesystem>
#include <unordered_map>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_UTILS.h"

// ---- Helpers ------------------------------------------------------------------------------------

namespace {

// Stores a value and marks the item only if the value differs, so setting the key a score already
// has does not make it look edited. The field should belong to the item passed with it.
template <class T>
void SetMarking(QvItem& item, T& field, const T& value) {
  if (field == value) return;
  field = value;
  item.Set_bModified(true);
}

// The slide's notation changed (qvItemChange 2).
constexpr int kSlideNotationChange = 2;

// The single-precision 0.1 widened, as every score colour starts.
constexpr double kDefaultColor = static_cast<double>(0.1f);

// Copies of a list's children, each paired with the child it copies.
using qvCopies = std::vector<std::pair<boost::shared_ptr<QvItem>, boost::shared_ptr<QvItem>>>;

// Fills the target in source order, leaving out null entries and children that give no copy, so
// positions can shift: A, null, B becomes A', B' and B' moves from 2 to 1. The returned pairs keep
// the relation that positions lose. The target is cleared first and so must not be the source list
// itself.
qvCopies CopyList(const QvItemVector& vspSource, QvItemVector& vspTarget) {
  qvCopies vCopies;
  vspTarget.clear();
  for (const boost::shared_ptr<QvItem>& spItem : vspSource) {
    if (!spItem) continue;
    const boost::shared_ptr<QvItem> spCopy = spItem->Get_spNewCopy();
    if (!spCopy) continue;
    vspTarget.push_back(spCopy);
    vCopies.emplace_back(spItem, spCopy);
  }
  return vCopies;
}

// Each copied staff, note and note group by the item it copies; and the staves as (source, copy).
struct qvNotationCopyMap {
  // Kept beside the map because Replace_spStaffRefs takes the staves as pairs. The keys are plain
  // addresses, valid only while the source score is alive, which holds for the length of
  // CopyFields.
  std::vector<std::pair<const QvItem*, boost::shared_ptr<QvStaff>>> vStaves;
  std::unordered_map<const QvItem*, boost::shared_ptr<QvItem>> mAll;

  boost::shared_ptr<QvItem> CopyOf(const QvItem* pSource) const {
    // An item outside the copied staves gives null, and the callers then leave the reference as it
    // was copied.
    const auto it = mAll.find(pSource);
    return it == mAll.end() ? boost::shared_ptr<QvItem>() : it->second;
  }
};

// Pairs notes and note groups by position, which relies on a staff's copy keeping their order.
// Both counts bound the loops, so if a copy came out shorter, the surplus source notes would stay
// unmapped instead of being read past the end.
qvNotationCopyMap MapNotationCopies(const qvCopies& vStaffCopies) {
  qvNotationCopyMap map;
  for (const auto& copy : vStaffCopies) {
    const auto spSource = boost::dynamic_pointer_cast<QvStaff>(copy.first);
    const auto spCopy = boost::dynamic_pointer_cast<QvStaff>(copy.second);
    if (!spSource || !spCopy) continue;
    map.vStaves.emplace_back(spSource.get(), spCopy);
    map.mAll[spSource.get()] = spCopy;
    for (unsigned zi = 0; zi < spSource->Get_nTotalNotes() && zi < spCopy->Get_nTotalNotes(); ++zi)
      map.mAll[spSource->Get_spNote(zi).get()] = spCopy->Get_spNote(zi);
    for (unsigned zi = 0; zi < spSource->Get_nTotalNoteGroups() && zi < spCopy->Get_nTotalNoteGroups(); ++zi)
      map.mAll[spSource->Get_spNoteGroup(zi).get()] = spCopy->Get_spNoteGroup(zi);
  }
  return map;
}

// A copied staff's clone, and its notes' and note groups' clones, become the copies of theirs.
void ReaimNotationClones(const qvNotationCopyMap& map) {
  // With staves A and B as each other's clones, the copy A' that still names B is looked up and
  // moved to B'. The whole map has to exist before this runs, since the clone of an early staff
  // can sit on a later one.
  for (const auto& staff : map.vStaves) {
    const auto& spCopy = staff.second;
    if (const auto spClone = boost::dynamic_pointer_cast<QvStaff>(map.CopyOf(spCopy->Get_spClone().get())))
      spCopy->Set_spClone(spClone);
    for (unsigned zi = 0; zi < spCopy->Get_nTotalNotes(); ++zi)
      if (const boost::shared_ptr<QvNote> spNote = spCopy->Get_spNote(zi))
        if (const auto spClone = boost::dynamic_pointer_cast<QvNote>(map.CopyOf(spNote->Get_spClone().get())))
          spNote->Set_spClone(spClone);
    for (unsigned zi = 0; zi < spCopy->Get_nTotalNoteGroups(); ++zi)
      if (const boost::shared_ptr<QvNoteGroup> spGroup = spCopy->Get_spNoteGroup(zi))
        if (const auto spClone = boost::dynamic_pointer_cast<QvNoteGroup>(map.CopyOf(spGroup->Get_spClone().get())))
          spGroup->Set_spClone(spClone);
  }
}

// The cursors, ranges and staff groups name the copied staves.
void ReaimNotationStaffRefs(const std::array<qvCopies, QV_NOTAROOT_COUNT>& avCopies, const qvNotationCopyMap& map) {
  // Cursors and ranges hold one staff reference each, which is swapped here directly. A staff
  // group holds several, so it gets its source and all the staff pairs and does the exchange
  // itself.
  for (const auto& copy : avCopies[QV_NOTAROOT_STAFFCURSOR])
    if (const auto spCursor = boost::dynamic_pointer_cast<QvStaffCursor>(copy.second))
      if (const boost::shared_ptr<QvItem> spStaff = map.CopyOf(spCursor->m_spStaffRef.get())) spCursor->m_spStaffRef = spStaff;
  for (const auto& copy : avCopies[QV_NOTAROOT_OTHER])
    if (const auto spRange = boost::dynamic_pointer_cast<QvStaffRange>(copy.second))
      if (const boost::shared_ptr<QvItem> spStaff = map.CopyOf(spRange->m_spStaffRef.get())) spRange->m_spStaffRef = spStaff;
  for (const auto& copy : avCopies[QV_NOTAROOT_STAFFGROUP]) {
    const auto* pSource = dynamic_cast<const QvStaffGroup*>(copy.first.get());
    const auto spCopy = boost::dynamic_pointer_cast<QvStaffGroup>(copy.second);
    if (pSource && spCopy) spCopy->Replace_spStaffRefs(*pSource, map.vStaves);
  }
}

// The current target staff's record: a staff made target before any score held it names no parent.
bool Get_bTargetStaffRecorded() {
  // Reads the target table shared by all items, not a score's m_spTargetStaff; the two can name
  // different staves. UpdateChildrenIds uses the answer to decide whether the first staff must
  // become the target.
  const QvId& id = QvItem::m_systemInfo.m_idTargets[QV_TARGETID_STAFF];
  return id.m_eType == QV_ITEMTYPE_STAFF && id.m_eParentType != QV_ITEMTYPE_NONE;
}

}  // namespace

// ---- Construction and copying -------------------------------------------------------------------

QvNotation::QvNotation() : QvNotation(nullptr) {}

QvNotation::QvNotation(const wchar_t* wszName) : QvItem(QV_ITEMTYPE_NOTATION), m_bNodeOpen(false) {
  Reset();
  if (wszName) {
    m_wszDefaultName = wszName;
  } else {
    // A count of 3 gives Notation03. The longest int adds 11 characters to the 8 of the word, so
    // 32 leaves room for the terminator.
    wchar_t wszDefault[32];
    std::swprintf(wszDefault, 32, L"Notation%02i", m_nNameCount[QV_ITEMTYPE_NOTATION]);
    m_wszDefaultName = wszDefault;
  }
  // Every score that is constructed, copies included, becomes the current target at once.
  QvItem::Set_bTarget(true);
}

// The base is built afresh from the item type instead of being copied from the source. Reset must
// come before CopyFields, because it would empty the lists and restore the defaults that
// CopyFields replaces.
QvNotation::QvNotation(const QvNotation& source) : QvItem(QV_ITEMTYPE_NOTATION), m_bNodeOpen(false) {
  Reset();
  // The suffix goes behind the whole path, extension included: song.xml becomes song.xml_Copy.
  // Assignment does not come through here and keeps the path the score already has.
  m_wfsPath = source.m_wfsPath.native() + "_Copy";
  CopyFields(source);
  QvItem::Set_bTarget(true);
}

QvNotation& QvNotation::operator=(const QvNotation& source) {
  if (this != &source) CopyFields(source);
  return *this;
}

// The children are copied deeply, and every reference between them (a staff group's staves, a
// clone pair on two staves) is moved onto the copies, so the copy is a score of its own.
void QvNotation::CopyFields(const QvNotation& source) {
  m_wszDefaultName = source.m_wszDefaultName;
  m_eKeySignature = source.m_eKeySignature;
  m_bShowKeySignature = source.m_bShowKeySignature;
  m_eTimeSignature = source.m_eTimeSignature;
  m_bShowTimeSignature = source.m_bShowTimeSignature;
  m_nDivisions = source.m_nDivisions;
  // All lists are copied before any reference is moved, because cursors, ranges and staff groups
  // point into the staff list. The map is built from the staff copies alone, as notes and note
  // groups are reached through their staves.
  std::array<qvCopies, QV_NOTAROOT_COUNT> avCopies;
  for (int r = 0; r < QV_NOTAROOT_COUNT; ++r) avCopies[r] = CopyList(source.m_avspRoots[r], m_avspRoots[r]);
  const qvNotationCopyMap map = MapNotationCopies(avCopies[QV_NOTAROOT_STAFF]);
  ReaimNotationClones(map);
  ReaimNotationStaffRefs(avCopies, map);
  m_iNoteSource = source.m_iNoteSource;
  m_bDrawTitles = source.m_bDrawTitles;
  m_bDrawDiagrams = source.m_bDrawDiagrams;
  m_bDrawStaffGroups = source.m_bDrawStaffGroups;
  m_iLedgerSpace01 = source.m_iLedgerSpace01;
  m_iLedgerSpace02 = source.m_iLedgerSpace02;
  m_bDrawBarNumbers = source.m_bDrawBarNumbers;
  // An index and not a reference, so it can be taken over unchanged as long as the copied group
  // list keeps its positions.
  m_ziActiveStaffGroup = source.m_ziActiveStaffGroup;
  m_nMeasureSize = source.m_nMeasureSize;
  m_akColors = source.m_akColors;
  m_mMetadata = source.m_mMetadata;
  for (int zi = 0; zi <= QV_ITEMBEAT_PAD_END; ++zi) m_fBeat[zi] = source.m_fBeat[zi];
  // Both indexes still name the staves and groups from before the copy and must be rebuilt. The
  // target staff is then dropped if it was one of those replaced; KeepValid_spTargetStaff picks a
  // new one when asked.
  Update_multimapStaves_ByType();
  Update_multimapStaffGroups_ByInstrument();
  DropTargetStaffGone();
}

// Returns the contents to those of a new, empty score but leaves the default name and the path
// alone. The indexes and the target staff follow the lists, so they are refreshed after the lists
// are cleared.
void QvNotation::Reset() {
  m_bNodeOpen = false;
  m_eKeySignature = QV_KEYSIGNATURE_C;
  m_bShowKeySignature = true;
  m_eTimeSignature = QV_TIMESIGNATURE_DEFAULT;
  m_bShowTimeSignature = true;
  m_nDivisions = 1;
  for (QvItemVector& vspList : m_avspRoots) vspList.clear();
  m_iNoteSource = 0;
  m_bDrawTitles = true;
  m_bDrawDiagrams = true;
  m_bDrawStaffGroups = true;
  m_iLedgerSpace01 = 1;
  m_iLedgerSpace02 = 2;
  m_bDrawBarNumbers = true;
  m_ziActiveStaffGroup = 0;
  m_nMeasureSize = 4;
  // The widened 0.1f is about 0.1000000015 and not the double 0.1, so a Set_cColor with 0.1 still
  // counts as a change and marks the score.
  m_akColors.fill(QvColorRgba(kDefaultColor, kDefaultColor, kDefaultColor, 1.0));
  m_mMetadata.clear();
  // Runs before the single beats are set, so that the values below are the ones that last.
  Init_fBeats();
  m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_DURATION] = 1.0;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_START] = 0.0;
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.125;
  Update_multimapStaves_ByType();
  Update_multimapStaffGroups_ByInstrument();
  DropTargetStaffGone();
}

boost::shared_ptr<QvItem> QvNotation::Get_spNewCopy() {
  // The children's parent links cannot be set in the copy constructor, where weak_from_this() is
  // still empty. They are written here, on a copy that a shared pointer already holds.
  return NewCopy_As<QvNotation>([](const auto& spCopy) { spCopy->UpdateChildrenIds(); });
}

bool QvNotation::Assign(boost::shared_ptr<QvItem> spItem) {
  // A score that no shared pointer holds skips this step, as it could not hand itself to its
  // children as their parent.
  return Assign_As<QvNotation>(spItem, [this] { if (!weak_from_this().expired()) UpdateChildrenIds(); });
}

// ---- Item state ---------------------------------------------------------------------------------

void QvNotation::Set_bSelected(bool bSelected) {
  // The score becomes the target on deselection as well as on selection.
  QvItem::Set_bTarget(true);
  m_bSelected = bSelected;
}

void QvNotation::Set_bModified(bool bModified) {
  // An unchanged flag returns early, so the bar entries are asked to update only when the score
  // goes from unmodified to modified, not at each further edit. Code that needs the update
  // regardless has to set s_bNeedsUpdate itself, as Switch_ziActiveStaffGroup does.
  if (!m_bUseModifiedFlag || bModified == m_bModified) return;
  m_bModified = bModified;
  if (bModified) QvBarEntry::s_bNeedsUpdate = true;
}

// Set_bModified touches the score's own flag only, so the children in the five lists are cleared
// one by one here.
void QvNotation::Reset_bModified() {
  for (QvItemVector& vspList : m_avspRoots)
    for (const boost::shared_ptr<QvItem>& spChild : vspList)
      if (spChild) spChild->Set_bModified(false);
  Set_bModified(false);
}

// A score not yet filed under a path goes by its default name rather than by no name at all.
std::wstring QvNotation::Get_wszName() {
  const boost::filesystem::path wfsPath = Get_wfsPath();
  if (wfsPath.empty()) return m_wszDefaultName;
  // The stem loses just the last extension: Etude.v2.xml is shown as Etude.v2.
  return QvUtf8::Decode(std::filesystem::path(wfsPath.native()).stem().native());
}

boost::filesystem::path QvNotation::Get_wfsPath() {
  // The path of the associated media entry's item goes before the stored one. While such an item
  // exists, a path given to Set_wfsPath is kept but not returned.
  if (const boost::shared_ptr<QvMediaEntry> spEntry = Get_spAssociatedMediaEntry())
    if (const boost::shared_ptr<QvItem> spEntryItem = QvItemHost::Get_spItemHost()->Get_spMediaEntryItem(spEntry))
      return spEntryItem->Get_wfsPath();
  return m_wfsPath;
}

void QvNotation::Set_wfsPath(boost::filesystem::path wfsPath) { m_wfsPath = wfsPath; }

QvBBox* QvNotation::Get_pbbox(qvItemBBox eKind) {
  const int zi = static_cast<int>(eKind);
  // Null for a kind outside the boxes, so callers must test the pointer before using it.
  return zi >= 0 && zi < static_cast<int>(m_bboxItem.size()) ? &m_bboxItem[zi] : nullptr;
}

bool QvNotation::GenPreview(boost::shared_ptr<QvGLUnit>&, boost::shared_ptr<QvGLTexture>& spPreview,
                            boost::shared_ptr<QvGLTexture>& spIcon, std::vector<bool>*) {
  if (!spPreview) return false;
  const boost::shared_ptr<QvGLTexture> spAtlas =
      QvGLTextureManager::Get_spGLTextureManager()->UITex_Get(QV_GLTEXTUREUI_MEDIA_NOTATION);
  // The frame is region 1, the second one, hence the demand for at least two regions.
  if (!spAtlas || spAtlas->Get_nRegions() < 2) return false;
  const boost::shared_ptr<QvGLTexRegion> spFrame = spAtlas->Get_spRegion(1);
  if (!spFrame) return false;
  // The working image of the copy is 256 x 256: a larger preview gets its first 256 x 256 pixels.
  const unsigned nW = std::min(spPreview->Get_nNx(), 256u);
  const unsigned nH = std::min(spPreview->Get_nNy(), 256u);
  // Turns the frame's edge from a fraction of the atlas into a pixel and steps one further in:
  // 0.25 of a width of 1024 is 256, so copying starts at 257. The clamp to 0 comes before the
  // cast, since a negative number would turn into a huge unsigned one.
  const unsigned x0 = static_cast<unsigned>(std::max(0, static_cast<int>(spFrame->m_fXMin * spAtlas->Get_nNx()))) + 1;
  const unsigned y0 = static_cast<unsigned>(std::max(0, static_cast<int>(spFrame->m_fYMin * spAtlas->Get_nNy()))) + 1;
  static const unsigned char s_aucOutside[4] = {0, 0, 0, 255};
  QvGLTexture::CopyPixels(*spAtlas, x0, y0, nW, nH, s_aucOutside, 255, *spPreview);
  spPreview->ReBind();
  return QvGLTexture::GenPreview_ResizedIcon(spPreview.get(), spIcon.get());
}

bool QvNotation::OnEnteringEdit() {
  QvItemHost::Get_spItemHost()->UpdateFloatingBoxes(QV_UIUPDATE_INSPECTOR, 0);
  return true;
}

// shared_from_this throws when no shared pointer holds the score, so a caller that may run on such
// a score must check weak_from_this() first.
boost::shared_ptr<QvNotation> QvNotation::Get_spThisNotation() {
  return boost::static_pointer_cast<QvNotation>(shared_from_this());
}

void QvNotation::Set_eKeySignature(qvKeySignature eKey) { SetMarking(*this, m_eKeySignature, eKey); }

void QvNotation::Set_eTimeSignature(qvTimeSignature eTime) { SetMarking(*this, m_eTimeSignature, eTime); }

// ---- Colours and metadata -----------------------------------------------------------------------

QvColorRgba& QvNotation::Get_kColor(qvNotationColor eColor) {
  // A value outside the list is moved to the first or last colour instead of reaching past the
  // array, for reading and for writing alike.
  const int zi = std::clamp(static_cast<int>(eColor), 0, QV_NOTATIONCOLOR_COUNT - 1);
  return m_akColors[zi];
}

void QvNotation::Set_kColor(qvNotationColor eColor, const QvColorRgba& rgba) {
  // A reference into the score's own array, so the assignment below changes the score directly and
  // the mark has to follow by hand.
  QvColorRgba& k = Get_kColor(eColor);
  if (k.m_fR == rgba.m_fR && k.m_fG == rgba.m_fG && k.m_fB == rgba.m_fB) return;
  k = rgba;
  Set_bModified(true);
}

void QvNotation::Get_cColor(qvNotationColor eColor, double* rgba) {
  const QvColorRgba& k = Get_kColor(eColor);
  // The caller provides room for four doubles: red, green, blue, alpha. Set_cColor reads the same
  // four back.
  rgba[0] = k.m_fR;
  rgba[1] = k.m_fG;
  rgba[2] = k.m_fB;
  rgba[3] = k.m_fA;
}

void QvNotation::Set_cColor(qvNotationColor eColor, const double* rgba) {
  QvColorRgba& k = Get_kColor(eColor);
  // All four parts are compared exactly, so writing back what Get_cColor returned does not mark
  // the score.
  if (k.m_fR == rgba[0] && k.m_fG == rgba[1] && k.m_fB == rgba[2] && k.m_fA == rgba[3]) return;
  k = QvColorRgba(rgba[0], rgba[1], rgba[2], rgba[3]);
  Set_bModified(true);
}

bool QvNotation::Get_wszMetadata(unsigned zi, std::wstring& wszKey, std::wstring& wszValue) {
  if (zi >= m_mMetadata.size()) return false;
  // Positions follow the map's own order, not the order in which fields were entered, and adding
  // or removing a field can shift them. A caller can list all fields by counting zi up from 0
  // until the result is false.
  const auto it = std::next(m_mMetadata.begin(), zi);
  wszKey = it->first;
  wszValue = it->second;
  return true;
}

bool QvNotation::Get_wszMetadata(const wchar_t* wszKey, std::wstring& wszValue) {
  // A null key is looked up as the empty key, the same way Set_wszMetadata stores it.
  const auto it = m_mMetadata.find(wszKey ? wszKey : L"");
  if (it == m_mMetadata.end()) return false;
  wszValue = it->second;
  return true;
}

void QvNotation::Set_wszMetadata(const wchar_t* wszKey, const wchar_t* wszValue) {
  const std::wstring wszK = wszKey ? wszKey : L"";
  const std::wstring wszV = wszValue ? wszValue : L"";
  const auto it = m_mMetadata.find(wszK);
  // A missing field reads as an empty one, so clearing a field that is not there ends here. The
  // erase below therefore has a valid entry to remove whenever it is reached.
  if ((it == m_mMetadata.end() ? std::wstring() : it->second) == wszV) return;
  // An empty field is no field: the score reads as it did before the field was given, so that an
  // undo of the metadata sheet writes the file it had.
  if (wszV.empty())
    m_mMetadata.erase(it);
  else
    m_mMetadata[wszK] = wszV;
  Set_bModified(true);
}

// ---- The five lists -----------------------------------------------------------------------------

template <class T>
void QvNotation::Add_Child(qvNotaRoot eRoot, const boost::shared_ptr<T>& spChild) {
  // A null child stops a build with asserts and is ignored in one without.
  assert(spChild);
  if (!spChild) return;
  // A score not yet held by a shared pointer cannot name itself as parent; the child is listed all
  // the same, and a later UpdateChildrenIds sets the link.
  if (!weak_from_this().expired()) spChild->Set_spParentItem(shared_from_this());
  m_avspRoots[eRoot].push_back(spChild);
  // The lookups by type and by instrument read separate indexes, so a child added to these two
  // lists is found there only after a rebuild.
  if (eRoot == QV_NOTAROOT_STAFF) Update_multimapStaves_ByType();
  if (eRoot == QV_NOTAROOT_STAFFGROUP) Update_multimapStaffGroups_ByInstrument();
  UpdateChildrenIds();
  Set_bModified(true);
}

// Removes the first entry that is this very object; a null child or one not in the list returns
// false and changes nothing. Callers can use the result to tell whether the score was touched.
template <class T>
bool QvNotation::Del_Child(qvNotaRoot eRoot, const boost::shared_ptr<T>& spChild) {
  QvItemVector& vspList = m_avspRoots[eRoot];
  const auto it = std::find(vspList.begin(), vspList.end(), boost::shared_ptr<QvItem>(spChild));
  if (!spChild || it == vspList.end()) return false;
  vspList.erase(it);
  // Notes entered after the deletion must not go to a staff the score no longer holds.
  if (eRoot == QV_NOTAROOT_STAFF) DropTargetStaffGone();
  if (eRoot == QV_NOTAROOT_STAFF) Update_multimapStaves_ByType();
  if (eRoot == QV_NOTAROOT_STAFFGROUP) Update_multimapStaffGroups_ByInstrument();
  Set_bModified(true);
  // Besides marking the score, a deletion tells the host's target slide that its notation changed;
  // Add_Child makes no such report.
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  if (const boost::shared_ptr<QvItem> spSlide = spHost->Get_spSlideItem(spHost->Get_spTargetSlide()))
    spSlide->Set_bChanged(static_cast<qvItemChange>(kSlideNotationChange), true);
  return true;
}

void QvNotation::Add_spStaff(const boost::shared_ptr<QvStaff>& spStaff) { Add_Child(QV_NOTAROOT_STAFF, spStaff); }
// Appends a loaded score's staves and groups in one go and refreshes indexes and ids once at the
// end. Add_Child would do that per child, walking the growing lists again for each staff. Null
// entries are skipped without an assert.
void QvNotation::Add_Staves_ForIO(const std::vector<boost::shared_ptr<QvStaff>>& vspStaves,
                                  const std::vector<boost::shared_ptr<QvStaffGroup>>& vspGroups) {
  const boost::shared_ptr<QvItem> spThis = weak_from_this().expired() ? boost::shared_ptr<QvItem>() : shared_from_this();
  const auto append = [&](qvNotaRoot eRoot, const boost::shared_ptr<QvItem>& spChild) {
    if (!spChild) return;
    if (spThis) spChild->Set_spParentItem(spThis);
    m_avspRoots[eRoot].push_back(spChild);
  };
  for (const boost::shared_ptr<QvStaff>& spStaff : vspStaves) append(QV_NOTAROOT_STAFF, spStaff);
  for (const boost::shared_ptr<QvStaffGroup>& spGroup : vspGroups) append(QV_NOTAROOT_STAFFGROUP, spGroup);
  Update_multimapStaves_ByType();
  Update_multimapStaffGroups_ByInstrument();
  UpdateChildrenIds();
  Set_bModified(true);
}
void QvNotation::Add_spAutoNotation(const boost::shared_ptr<QvAutoNotation>& spAutoNotation) {
  Add_Child(QV_NOTAROOT_AUTONOTATION, spAutoNotation);
}
void QvNotation::Add_spStaffCursor(const boost::shared_ptr<QvStaffCursor>& spCursor) {
  Add_Child(QV_NOTAROOT_STAFFCURSOR, spCursor);
}
void QvNotation::Add_spStaffGroup(const boost::shared_ptr<QvStaffGroup>& spGroup) { Add_Child(QV_NOTAROOT_STAFFGROUP, spGroup); }
void QvNotation::Add_spStaffRange(const boost::shared_ptr<QvStaffRange>& spRange) { Add_Child(QV_NOTAROOT_OTHER, spRange); }

bool QvNotation::Del_spStaff(const boost::shared_ptr<QvStaff>& spStaff) { return Del_Child(QV_NOTAROOT_STAFF, spStaff); }
bool QvNotation::Del_spAutoNotation(const boost::shared_ptr<QvAutoNotation>& spAutoNotation) {
  return Del_Child(QV_NOTAROOT_AUTONOTATION, spAutoNotation);
}
bool QvNotation::Del_spStaffCursor(const boost::shared_ptr<QvStaffCursor>& spCursor) {
  return Del_Child(QV_NOTAROOT_STAFFCURSOR, spCursor);
}
bool QvNotation::Del_spStaffGroup(const boost::shared_ptr<QvStaffGroup>& spGroup) {
  return Del_Child(QV_NOTAROOT_STAFFGROUP, spGroup);
}
bool QvNotation::Del_spStaffRange(const boost::shared_ptr<QvStaffRange>& spRange) { return Del_Child(QV_NOTAROOT_OTHER, spRange); }

boost::shared_ptr<QvStaff> QvNotation::Get_spStaff(unsigned zi) {
  // Null for an index past the end and also for an entry of another class, which is why the loops
  // over staves test each result.
  return boost::dynamic_pointer_cast<QvStaff>(Get_spItem(QV_NOTAROOT_STAFF, zi));
}
boost::shared_ptr<QvAutoNotation> QvNotation::Get_spAutoNotation(unsigned zi) {
  return boost::dynamic_pointer_cast<QvAutoNotation>(Get_spItem(QV_NOTAROOT_AUTONOTATION, zi));
}
boost::shared_ptr<QvStaffCursor> QvNotation::Get_spStaffCursor(unsigned zi) {
  return boost::dynamic_pointer_cast<QvStaffCursor>(Get_spItem(QV_NOTAROOT_STAFFCURSOR, zi));
}
boost::shared_ptr<QvStaffGroup> QvNotation::Get_spStaffGroup(unsigned zi) {
  return boost::dynamic_pointer_cast<QvStaffGroup>(Get_spItem(QV_NOTAROOT_STAFFGROUP, zi));
}
boost::shared_ptr<QvStaffRange> QvNotation::Get_spStaffRange(unsigned zi) {
  return boost::dynamic_pointer_cast<QvStaffRange>(Get_spItem(QV_NOTAROOT_OTHER, zi));
}

unsigned QvNotation::Get_nItems(unsigned ziRoot) {
  return ziRoot < QV_NOTAROOT_COUNT ? static_cast<unsigned>(m_avspRoots[ziRoot].size()) : 0;
}

boost::shared_ptr<QvItem> QvNotation::Get_spItem(unsigned ziRoot, unsigned zi) {
  if (ziRoot >= QV_NOTAROOT_COUNT || zi >= m_avspRoots[ziRoot].size()) return {};
  return m_avspRoots[ziRoot][zi];
}

QvItemVector* QvNotation::Get_pvspItems(unsigned ziRoot) {
  // Hands out the list itself. Changes made through it bypass the indexes, the children's ids and
  // the modified mark, so whoever makes them must refresh these too.
  return ziRoot < QV_NOTAROOT_COUNT ? &m_avspRoots[ziRoot] : nullptr;
}

// ---- Indexes and totals -------------------------------------------------------------------------

void QvNotation::Update_multimapStaves_ByType() {
  // Each staff is filed under the type it has now; if its type changed afterwards, it would stay
  // under the old key until the next rebuild.
  m_mmStavesByType.clear();
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_NOTAROOT_STAFF])
    if (const auto spStaff = boost::dynamic_pointer_cast<QvStaff>(spItem)) m_mmStavesByType.emplace(spStaff->Get_eStaff(), spStaff);
}

boost::shared_ptr<QvStaff> QvNotation::Get_spStaff_ByType(qvStaff eStaff, unsigned n) {
  // n counts from 0 among staves of this type only. With treble staves at list positions 0 and 2
  // and a bass staff between them, n = 1 finds the one at position 2, since the index is filled in
  // list order.
  const auto range = m_mmStavesByType.equal_range(eStaff);
  unsigned zi = 0;
  for (auto it = range.first; it != range.second; ++it, ++zi)
    if (zi == n) return it->second;
  return {};
}

void QvNotation::Update_multimapStaffGroups_ByInstrument() {
  m_mmStaffGroupsByInstrument.clear();
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_NOTAROOT_STAFFGROUP])
    if (const auto spGroup = boost::dynamic_pointer_cast<QvStaffGroup>(spItem))
      m_mmStaffGroupsByInstrument.emplace(spGroup->Get_eInstrument(), spGroup);
}

boost::shared_ptr<QvStaffGroup> QvNotation::Get_spStaffGroup_ByInstrument(qvInstrument eInstrument, unsigned n) {
  // Works like the staff lookup: n = 0 is the first group of the instrument, and null means there
  // are not that many.
  const auto range = m_mmStaffGroupsByInstrument.equal_range(eInstrument);
  unsigned zi = 0;
  for (auto it = range.first; it != range.second; ++it, ++zi)
    if (zi == n) return it->second;
  return {};
}

unsigned QvNotation::Get_nTotalNotes() {
  unsigned n = 0;
  for (unsigned zi = 0; zi < Get_nItems(QV_NOTAROOT_STAFF); ++zi)
    if (const auto spStaff = Get_spStaff(zi)) n += spStaff->Get_nTotalNotes();
  return n;
}

unsigned QvNotation::Get_nTotalNoteGroups() {
  unsigned n = 0;
  for (unsigned zi = 0; zi < Get_nItems(QV_NOTAROOT_STAFF); ++zi)
    if (const auto spStaff = Get_spStaff(zi)) n += spStaff->Get_nTotalNoteGroups();
  return n;
}

double QvNotation::Get_fBeatsMaxGlobalOffset() {
  // The search starts at 0, so a score without staves gives 0 and the result is never negative.
  double fMax = 0.0;
  for (unsigned zi = 0; zi < Get_nItems(QV_NOTAROOT_STAFF); ++zi)
    if (const auto spStaff = Get_spStaff(zi)) fMax = std::max(fMax, spStaff->Get_fBeatsMaxGlobalOffset());
  return fMax;
}

// ---- Default staves -----------------------------------------------------------------------------

namespace {

// The staves a new part of an instrument starts with: the keyboard's two clefs, a neck's clef and
// its tablature (its row's), the drums a guitar's; the others start empty.
std::vector<qvStaff> Get_veDefaultStaves(qvInstrument eInstrument) {
  const QvInstrumentKind& kind = QvInstrumentKind::Of(eInstrument);
  // Asked before the switch, so an instrument with both traits takes its clef and tablature from
  // its own row and adding such an instrument needs no new case.
  if (kind.bStringed && kind.bSlideInstrument) return {kind.eClef, kind.eTab};
  switch (eInstrument) {
    case QV_INSTRUMENT_KEYBOARD: return {QV_STAFF_TREBLE_CLEF, QV_STAFF_BASS_CLEF};
    // The call cannot loop, because the guitar never comes back to the drums case.
    case QV_INSTRUMENT_DRUMS: return Get_veDefaultStaves(QV_INSTRUMENT_GUITAR);
    default: return {};
  }
}

}  // namespace

boost::shared_ptr<QvStaff> QvNotation::Add_spStaff(qvStaff eStaff) {
  const boost::shared_ptr<QvStaff> spStaff = Make<QvStaff>(eStaff);
  Add_spStaff(spStaff);
  return spStaff;
}

boost::shared_ptr<QvStaffGroup> QvNotation::Add_spStaffGroup(qvInstrument eInstrument, bool bDefaultStaves) {
  const boost::shared_ptr<QvStaffGroup> spGroup = Make<QvStaffGroup>(QvMusicUtils::Get_wszInstrument(eInstrument).c_str(), eInstrument);
  // The staves are made before the group is added, so the group already holds its references when
  // Add_Child numbers the children.
  if (bDefaultStaves) AllocDefaultStaves(eInstrument, spGroup);
  Add_spStaffGroup(spGroup);
  return spGroup;
}

// The score owns each staff through its staff list, and the group merely gets a reference to it.
// Without a group the staves are added just the same.
void QvNotation::AllocDefaultStaves(qvInstrument eInstrument, const boost::shared_ptr<QvStaffGroup>& spGroup) {
  for (const qvStaff eStaff : Get_veDefaultStaves(eInstrument)) {
    const boost::shared_ptr<QvStaff> spStaff = Add_spStaff(eStaff);
    if (spGroup) spGroup->Add_spStaffRef(spStaff);
  }
}

// Adds to whatever the score holds and clears nothing, so it belongs on an empty score: a second
// call would add another group, its staves and another cursor. The preferred template decides the
// instrument.
void QvNotation::Init_DefaultStaves() {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  Add_spStaffGroup(spHost->Get_eSlideTemplate_To_eInstrument(spHost->Get_iPreference(L"General.Template")), true);
  const boost::shared_ptr<QvStaffCursor> spCursor = Make<QvStaffCursor>();
  Add_spStaffCursor(spCursor);
  UpdateChildrenIds();
}

// ---- Active staff group and target staff --------------------------------------------------------

void QvNotation::Set_ziActiveStaffGroup(unsigned zi) { SetMarking(*this, m_ziActiveStaffGroup, zi); }

qvInstrument QvNotation::Get_eActiveeStaffGroupInstrument() {
  const boost::shared_ptr<QvStaffGroup> spGroup = Get_spStaffGroup(m_ziActiveStaffGroup);
  // An index that names no group, as in a score without any, falls back to the keyboard.
  return spGroup ? spGroup->Get_eInstrument() : QV_INSTRUMENT_KEYBOARD;
}

void QvNotation::Switch_ziActiveStaffGroup(unsigned zi) {
  // The index changes first, because KeepValidTargetStaff reads it to find the group whose staves
  // may stay the target.
  Set_ziActiveStaffGroup(zi);
  KeepValidTargetStaff();
  // Raised by hand, since Set_bModified does so only on the first change; a second switch in an
  // already modified score would otherwise leave the bar entries as they were.
  QvBarEntry::s_bNeedsUpdate = true;
  const boost::shared_ptr<QvNotation> spThis =
      weak_from_this().expired() ? boost::shared_ptr<QvNotation>() : Get_spThisNotation();
  QvBarEntry::Update_vBarEntries(QvItemHost::Get_spItemHost()->Get_spTargetSlide(), spThis);
}

void QvNotation::KeepValidActiveStaffGroup(int eSlideTemplate) {
  const qvInstrument eInstrument = QvItemHost::Get_spItemHost()->Get_eSlideTemplate_To_eInstrument(eSlideTemplate);
  // Takes the first group of the template's instrument, or adds one with its default staves. The
  // call can therefore enlarge the score and not just move the index.
  boost::shared_ptr<QvStaffGroup> spGroup = Get_spStaffGroup_ByInstrument(eInstrument, 0);
  if (!spGroup) spGroup = Add_spStaffGroup(eInstrument, true);
  int zi = 0;
  // The group is known here as an object, while the active group is stored as a position, so it is
  // looked up in the list again.
  if (QvItem::Get_ziIndexInContainer(spGroup, &m_avspRoots[QV_NOTAROOT_STAFFGROUP], &zi))
    Set_ziActiveStaffGroup(static_cast<unsigned>(zi));
  KeepValidTargetStaff();
}

void QvNotation::KeepValidTargetStaff() {
  // Keeps a target that belongs to the active group, even if it is not the group's first staff,
  // and moves it to the first one otherwise. Without an active group the target is left alone.
  const boost::shared_ptr<QvStaffGroup> spGroup = Get_spStaffGroup(m_ziActiveStaffGroup);
  if (!spGroup) return;
  const QvId& idTarget = m_systemInfo.m_idTargets[QV_TARGETID_STAFF];
  for (unsigned zi = 0; zi < spGroup->Get_nItems(0); ++zi)
    if (const boost::shared_ptr<QvStaff> spStaff = spGroup->Get_spStaffRef(zi))
      if (spStaff->m_id == idTarget) return;
  if (const boost::shared_ptr<QvStaff> spFirst = spGroup->Get_spStaffRef(0)) spFirst->Set_bTarget(true);
}

// Settles on a staff of the wanted type, in this order: the current target, the score's first
// staff, a staff of that type in the list, and a new one if bCreate allows it. No type given means
// an ordinary staff. With bCreate false the result can be null, or a staff of another type when
// none fits, so the caller has to check both.
boost::shared_ptr<QvStaff> QvNotation::KeepValid_spTargetStaff(const qvStaffType* peWanted, bool bCreate) {
  const qvStaffType eWanted = peWanted ? *peWanted : QV_STAFFTYPE_STAFF;
  const qvStaff eCreate = eWanted != QV_STAFFTYPE_STAFF ? QV_STAFF_6_STRING_GUITAR_TAB : QV_STAFF_TREBLE_CLEF;
  if (!m_spTargetStaff && !m_avspRoots[QV_NOTAROOT_STAFF].empty()) m_spTargetStaff = Get_spStaff(0);
  if (!m_spTargetStaff) {
    if (!bCreate) return {};
    m_spTargetStaff = Add_spStaff(eCreate);
  }
  if (m_spTargetStaff->Get_eStaffType() != eWanted) {
    // The loop runs on after a match, so the last fitting staff wins: with fitting staves at
    // positions 1 and 3, the one at 3 becomes the target.
    for (unsigned zi = 0; zi < Get_nItems(QV_NOTAROOT_STAFF); ++zi)
      if (const auto spStaff = Get_spStaff(zi))
        if (spStaff->Get_eStaffType() == eWanted) m_spTargetStaff = spStaff;
    if (m_spTargetStaff->Get_eStaffType() != eWanted && bCreate) m_spTargetStaff = Add_spStaff(eCreate);
  }
  // The local pointer keeps the staff alive and the result fixed, whatever happens to the member
  // while the target is being set.
  const boost::shared_ptr<QvStaff> spTarget = m_spTargetStaff;
  spTarget->Set_bTarget(true);
  return spTarget;
}

void QvNotation::Update_StaffLineNotes() {
  // Staves of other types, such as tablature, are passed over. ApplyInspectorPageEntry calls this
  // after the key signature is chosen.
  for (unsigned zi = 0; zi < Get_nItems(QV_NOTAROOT_STAFF); ++zi)
    if (const auto spStaff = Get_spStaff(zi))
      if (spStaff->Get_eStaffType() == QV_STAFFTYPE_STAFF) spStaff->Update_StaffLineNotes();
}

std::vector<boost::shared_ptr<QvStaff>> QvNotation::Get_vspShownStaves() {
  std::vector<boost::shared_ptr<QvStaff>> vspStaves;
  // The loop ends at the first index that yields no group. A staff shared by several groups is
  // listed once, at its first place: groups A, B and B, C give A, B, C.
  for (unsigned ziGroup = 0; const boost::shared_ptr<QvStaffGroup> spGroup = Get_spStaffGroup(ziGroup); ++ziGroup)
    for (unsigned zi = 0; zi < spGroup->Get_nItems(0); ++zi)
      if (const boost::shared_ptr<QvStaff> spStaff = spGroup->Get_spStaffRef(zi))
        if (std::find(vspStaves.begin(), vspStaves.end(), spStaff) == vspStaves.end()) vspStaves.push_back(spStaff);
  return vspStaves;
}

void QvNotation::Update_StaffBarEntries() {
  // Once the score has a group, only staves referenced by some group are updated and a staff
  // outside all groups is passed over. A score without groups updates every staff.
  if (Get_nItems(QV_NOTAROOT_STAFFGROUP) > 0) {
    for (const boost::shared_ptr<QvStaff>& spStaff : Get_vspShownStaves()) spStaff->Update_StaffBarEntries();
    return;
  }
  for (unsigned zi = 0; zi < Get_nItems(QV_NOTAROOT_STAFF); ++zi)
    if (const auto spStaff = Get_spStaff(zi)) spStaff->Update_StaffBarEntries();
}

void QvNotation::Set_bNotationRows_FromSlideTemplate(const boost::shared_ptr<QvSlide>& spSlide) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const int eTemplate = spHost->Get_iSlideTemplate(spSlide ? spSlide : spHost->Get_spTargetSlide());
  // A negative template means there is none to go by, and the rows stay as they are.
  if (eTemplate < 0) return;
  // The Movie templates (3 to 5) show diagrams under their titles; the others show staff groups.
  // A row changed marks the score: left unmarked, the save after a new template kept the rows of
  // the former one on disk, and an undo that marked the score wrote what the step had changed.
  const bool bMovie = eTemplate >= 3 && eTemplate <= 5;
  SetMarking(*this, m_bDrawTitles, true);
  // Diagrams and staff groups exclude each other: template 4 turns diagrams on and staff groups
  // off, template 1 the reverse.
  SetMarking(*this, m_bDrawDiagrams, bMovie);
  SetMarking(*this, m_bDrawStaffGroups, !bMovie);
}

bool QvNotation::PopulateNotation(qvStaff, const boost::shared_ptr<QvItem>& spSource, bool) {
  if (!spSource) return false;
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(
      L"The score cannot be filled from a slide or a track yet; it is kept as it is.");
  return false;
}

void QvNotation::DropTargetStaffGone() {
  // The pointer would keep a removed staff alive and in use, so this has to be called after every
  // change that takes staves out of the list, never before it.
  const QvItemVector& vspStaves = m_avspRoots[QV_NOTAROOT_STAFF];
  if (m_spTargetStaff && std::find(vspStaves.begin(), vspStaves.end(), m_spTargetStaff) == vspStaves.end())
    m_spTargetStaff.reset();
}

// ---- Identity and load linkage ------------------------------------------------------------------

void QvNotation::Clear_ForIO() {
  // Empties the lists and what depends on them, but unlike Reset keeps key, time signature,
  // colours and metadata, and it does not mark the score.
  for (QvItemVector& vspList : m_avspRoots) vspList.clear();
  Update_multimapStaves_ByType();
  Update_multimapStaffGroups_ByInstrument();
  DropTargetStaffGone();
}

// Tells every child its parent's type and index, the list it sits in and the score itself. It must
// run again whenever children are added or copied, as the container pointer is the address of a
// list inside this very object.
void QvNotation::UpdateChildrenIds() {
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  for (QvItemVector& vspList : m_avspRoots) {
    for (const boost::shared_ptr<QvItem>& spChild : vspList) {
      if (!spChild) continue;
      spChild->m_id.m_eParentType = m_id.m_eType;
      spChild->m_id.m_ziParentIndex = m_id.m_ziIndex;
      spChild->Set_pvpParentContainer(&vspList);
      if (spThis) spChild->Set_spParentItem(spThis);
      // These types hold or refer to items of their own, so the numbering is passed on to them.
      const qvItemType eType = spChild->Get_eItemType();
      if (eType == QV_ITEMTYPE_STAFFGROUP || eType == QV_ITEMTYPE_NOTE_GROUP || eType == QV_ITEMTYPE_STAFF)
        spChild->UpdateChildrenIds();
    }
  }
  // Stands after the loop because a staff made target now already carries its parent's type, which
  // is what counts as recorded. Only the target score does this, and only while no such staff is
  // recorded, so a target chosen elsewhere is not overridden.
  if (Get_bTarget() && !Get_bTargetStaffRecorded())
    if (const boost::shared_ptr<QvStaff> spFirst = Get_spStaff(0)) spFirst->Set_bTarget(true);
}

namespace {

using qvUuidMap = std::map<std::wstring, boost::shared_ptr<QvItem>>;

boost::shared_ptr<QvItem> Find(const qvUuidMap& mItems, const std::wstring& wszUuid) {
  // An empty text means no reference and must not match, even if some item in the map had an empty
  // id itself.
  if (wszUuid.empty()) return {};
  const auto it = mItems.find(wszUuid);
  return it == mItems.end() ? boost::shared_ptr<QvItem>() : it->second;
}

// A found item of another class is used up like a found one; one not found keeps its text.
template <class T, class F>
void ResolveClone(const qvUuidMap& mItems, std::wstring& wszPending, F link) {
  const boost::shared_ptr<QvItem> spFound = Find(mItems, wszPending);
  if (!spFound) return;
  if (const auto spClone = boost::dynamic_pointer_cast<T>(spFound)) link(spClone);
  wszPending.clear();
}

}  // namespace

void QvNotation::Resolve_ForIO() {
  // A file names its references by uuid. All staves, notes and groups are collected first and
  // linked afterwards, since a clone or a note reference can name an item that comes later in the
  // score. If two items shared a uuid, the later one entered would be used.
  qvUuidMap mItems;
  std::vector<boost::shared_ptr<QvStaff>> vspStaves;
  for (unsigned zi = 0; zi < Get_nItems(QV_NOTAROOT_STAFF); ++zi) {
    const boost::shared_ptr<QvStaff> spStaff = Get_spStaff(zi);
    if (!spStaff) continue;
    vspStaves.push_back(spStaff);
    mItems[spStaff->Get_wszUuid()] = spStaff;
    for (unsigned k = 0; k < spStaff->Get_nTotalNotes(); ++k)
      if (const auto spNote = spStaff->Get_spNote(k)) mItems[spNote->Get_wszUuid()] = spNote;
    for (unsigned k = 0; k < spStaff->Get_nTotalNoteGroups(); ++k)
      if (const auto spGroup = spStaff->Get_spNoteGroup(k)) mItems[spGroup->Get_wszUuid()] = spGroup;
  }
  for (unsigned zi = 0; zi < Get_nItems(QV_NOTAROOT_STAFFGROUP); ++zi)
    if (const auto spGroup = Get_spStaffGroup(zi)) mItems[spGroup->Get_wszUuid()] = spGroup;

  // An unknown uuid stays pending, while one that names an item other than a staff is used up
  // without setting a target.
  if (const boost::shared_ptr<QvItem> spFound = Find(mItems, m_wszPendingTargetStaffUuid)) {
    if (const auto spStaff = boost::dynamic_pointer_cast<QvStaff>(spFound)) m_spTargetStaff = spStaff;
    m_wszPendingTargetStaffUuid.clear();
  }
  for (const auto& spStaff : vspStaves)
    ResolveClone<QvStaff>(mItems, spStaff->m_wszPendingCloneUuid, [&](const auto& sp) { spStaff->Set_spClone(sp); });
  for (const auto& spStaff : vspStaves)
    for (unsigned k = 0; k < spStaff->Get_nTotalNotes(); ++k)
      if (const auto spNote = spStaff->Get_spNote(k))
        ResolveClone<QvNote>(mItems, spNote->m_wszPendingCloneUuid, [&](const auto& sp) { spNote->Set_spClone(sp); });
  for (const auto& spStaff : vspStaves) {
    for (unsigned k = 0; k < spStaff->Get_nTotalNoteGroups(); ++k) {
      const auto spGroup = spStaff->Get_spNoteGroup(k);
      if (!spGroup) continue;
      for (const std::wstring& wszUuid : spGroup->m_vwszPendingNoteUuids)
        if (const auto spNote = boost::dynamic_pointer_cast<QvNote>(Find(mItems, wszUuid))) spGroup->Add_spNoteRef(spNote, false);
      // The whole list is emptied, so a note uuid that was not found is dropped here, whereas a
      // clone uuid not found is kept.
      spGroup->m_vwszPendingNoteUuids.clear();
      // Asked beforehand because ResolveClone clears the text of a found clone, after which it
      // could no longer be told whether there was one to update for.
      if (!Find(mItems, spGroup->m_wszPendingCloneUuid)) continue;
      ResolveClone<QvNoteGroup>(mItems, spGroup->m_wszPendingCloneUuid, [&](const auto& sp) { spGroup->Set_spClone(sp); });
      spGroup->OnChildNoteChanged();
      spGroup->Update_eBeamNumber_MAX_And_Segments();
    }
  }
  for (unsigned zi = 0; zi < Get_nItems(QV_NOTAROOT_STAFFGROUP); ++zi) {
    const auto spGroup = Get_spStaffGroup(zi);
    if (!spGroup) continue;
    for (const std::wstring& wszUuid : spGroup->m_vwszPendingStaffUuids)
      if (const auto spStaff = boost::dynamic_pointer_cast<QvStaff>(Find(mItems, wszUuid))) spGroup->Add_spStaffRef_ForIO(spStaff);
    // Sorted once, when all of the group's staves are in, instead of after each one.
    spGroup->SortStaves_ByTime();
    spGroup->m_vwszPendingStaffUuids.clear();
    if (!Find(mItems, spGroup->m_wszPendingCloneUuid)) continue;
    ResolveClone<QvStaffGroup>(mItems, spGroup->m_wszPendingCloneUuid, [&](const auto& sp) { spGroup->Set_spClone(sp); });
    spGroup->OnChildStaffChanged();
  }
  // Comes last, when the groups hold their references and can pass the numbering on.
  UpdateChildrenIds();
}

boost::shared_ptr<QvItem> QvNotation::Get_spIdOwner(const QvId& id, std::wstring* pwszPath) {
  switch (id.m_eType) {
    case QV_ITEMTYPE_NOTE:
    case QV_ITEMTYPE_STAFF:
    case QV_ITEMTYPE_NOTE_GROUP:
    case QV_ITEMTYPE_AUTONOTATION:
    case QV_ITEMTYPE_STAFFCURSOR:
    case QV_ITEMTYPE_STAFFGROUP:
    case QV_ITEMTYPE_RANGE:
      break;
    // An id of any other type cannot belong to a score, so the lists are not searched for it.
    default:
      return {};
  }
  for (const QvItemVector& vspList : m_avspRoots) {
    for (std::size_t zi = 0; zi < vspList.size(); ++zi) {
      const boost::shared_ptr<QvItem>& spChild = vspList[zi];
      if (!spChild) continue;
      if (spChild->m_id == id) {
        // The path records the position in the list, counted from 0: a staff at position 2 adds
        // staff=2, with a comma before it if the path already has text. A null path skips this.
        if (pwszPath) *pwszPath += (pwszPath->empty() ? L"staff=" : L",staff=") + std::to_wstring(zi);
        return spChild;
      }
      // Notes and note groups are kept inside staves, so the search goes a level deeper only in
      // the staff list and only for these two types. The staff receives the same path to extend.
      if (&vspList != &m_avspRoots[QV_NOTAROOT_STAFF]) continue;
      if (id.m_eType != QV_ITEMTYPE_NOTE && id.m_eType != QV_ITEMTYPE_NOTE_GROUP) continue;
      if (const auto spStaff = boost::dynamic_pointer_cast<QvStaff>(spChild))
        if (const boost::shared_ptr<QvItem> spFound = spStaff->Get_spIdOwner(id, pwszPath)) return spFound;
    }
  }
  return {};
}

// ---- Inspector and keys -------------------------------------------------------------------------

namespace {

const qvInspectorRow kMainRows[] = {
    {L"Key Signat.:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
    {L"Show:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
    {L"Time Signat.:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 2, 1, 3, 3},
    {L"Show:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 3, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 3, 1, 3, 3},
    {L"Total Notes:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 4, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 4, 1, 3, 3},
};
constexpr int kNotationPage = 0;  // "Main", the notation's one page
// Labels and value fields alternate in the table above, so value fields have the odd places: the
// total sits in row 4, column 1 and is entry 9. A row added in between moves the later numbers.
constexpr int kEntryKey = 1;
constexpr int kEntryShowKey = 3;
constexpr int kEntryTime = 5;
constexpr int kEntryShowTime = 7;
constexpr int kEntryTotal = 9;


}  // namespace

bool QvNotation::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  // The 10 is the length of kMainRows and must grow with it. The page is added once; later calls
  // refill it.
  if (spSheet->m_nPages == 0) spSheet->Add_spPage_FromRows(L"Main", kMainRows, 10);
  spSheet->m_wszTitle = bMultiple ? L"Multiple Notations" : L"Notation";
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kNotationPage, kEntryKey);
  for (int zi = 0; zi < QV_KEYSIGNATURE_COUNT; ++zi)
    spSheet->SetInspectorPageEntry_AddPopupEntry(
        kNotationPage, kEntryKey, QvMusicUtils::Get_wszKeySignature(static_cast<qvKeySignature>(zi), false).c_str());
  // The popup was just filled in enum order from 0, so the enum value serves as the index of the
  // chosen entry. ApplyInspectorPageEntry casts it back the same way.
  spSheet->SetInspectorPageEntry_i(kNotationPage, kEntryKey, m_eKeySignature);
  spSheet->SetInspectorPageEntry_NoYes(kNotationPage, kEntryShowKey, m_bShowKeySignature);
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kNotationPage, kEntryTime);
  for (int zi = 0; zi < QV_TIMESIGNATURE_COUNT; ++zi)
    spSheet->SetInspectorPageEntry_AddPopupEntry(
        kNotationPage, kEntryTime, QvMusicUtils::Get_wszTimeSignature(static_cast<qvTimeSignature>(zi)).c_str());
  spSheet->SetInspectorPageEntry_i(kNotationPage, kEntryTime, m_eTimeSignature);
  spSheet->SetInspectorPageEntry_NoYes(kNotationPage, kEntryShowTime, m_bShowTimeSignature);
  spSheet->SetInspectorPageEntry_i(kNotationPage, kEntryTotal, static_cast<int>(Get_nTotalNotes()));
  // ApplyInspectorPageEntry has no case for this entry, so a number entered there never reaches
  // the score.
  spSheet->SetInspectorPageEntry_b(kNotationPage, kEntryTotal, true);
  return true;
}

bool QvNotation::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                         boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                         bool /*bFromPanel*/) {
  if (!spEntry) return true;
  if (ziPage == kNotationPage) {
    const int i = spEntry->m_i;
    switch (spEntry->m_ziEntry) {
      case kEntryKey:
        if (i >= 0 && i < QV_KEYSIGNATURE_COUNT) Set_eKeySignature(static_cast<qvKeySignature>(i));
        // The notes on the staff lines depend on the key, so they follow each choice, including
        // one that repeats the current key.
        Update_StaffLineNotes();
        break;
      case kEntryShowKey: SetMarking(*this, m_bShowKeySignature, i != 0); break;
      case kEntryTime:
        if (i >= 0 && i < QV_TIMESIGNATURE_COUNT) Set_eTimeSignature(static_cast<qvTimeSignature>(i));
        break;
      case kEntryShowTime: SetMarking(*this, m_bShowTimeSignature, i != 0); break;
      default: break;
    }
  }
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

bool QvNotation::OnKey(unsigned nKey, unsigned nModifiers) { return OnKey_SelectedNotes(nKey, nModifiers); }

bool QvNotation::OnKey_SelectedNotes(unsigned nKey, unsigned nModifiers) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  // The first selected item decides: unless it is a note or a note group, the key is not handled
  // here. After that the key goes to every selected item, whatever its type.
  const boost::shared_ptr<QvItem> spFirst = spHost->Get_spSelectedItem();
  if (!spFirst) return false;
  const qvItemType eType = spFirst->Get_eItemType();
  if (!QvItem::Get_bMusicType(eType) && !QvItem::Get_bTrackItemType(eType)) return false;
  if (eType != QV_ITEMTYPE_NOTE && eType != QV_ITEMTYPE_NOTE_GROUP) return false;
  bool bHandled = false;
  const unsigned nSelected = spHost->Get_nSelectedItems();
  // The item's OnKey stands on the left of the or, so it is called even when an earlier item has
  // handled the key. Turned round, only the items up to the first that handles it would get it.
  // The count is taken beforehand, and each item is tested for null in case a key changes the
  // selection.
  for (unsigned zi = 0; zi < nSelected; ++zi)
    if (const boost::shared_ptr<QvItem> spItem = spHost->Get_spSelectedItemAt(zi))
      bHandled = spItem->OnKey(nKey, nModifiers) || bHandled;
  // If no item used the key, nothing is redrawn and the caller may offer it elsewhere.
  if (!bHandled) return false;
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_INSPECTOR, 0);
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_INSPECTOR);
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_VIEW, spHost->Get_eFloatingBoxWork());
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
  if (nSelected == 1) spHost->Select_And_Instrument(spHost->Get_spSelectedItemAt(0), {});
  return true;
}

// ---- Scope guard --------------------------------------------------------------------------------

QvScopePreserveActiveStaffGroup::QvScopePreserveActiveStaffGroup(const boost::shared_ptr<QvNotation>& spNotation)
    : m_spNotation(spNotation),
      m_spStaffGroup(spNotation ? spNotation->Get_spStaffGroup(spNotation->Get_ziActiveStaffGroup()) : nullptr) {}

// Puts back the group that was active, not its old number: if it was group 1 and another was
// inserted before it meanwhile, the index becomes 2. The guard holds both score and group by
// shared pointer, so they outlive the scope. Restoring an index that did not change leaves the
// score unmarked.
QvScopePreserveActiveStaffGroup::~QvScopePreserveActiveStaffGroup() {
  if (!m_spNotation || !m_spStaffGroup) return;
  QvItemVector& vspGroups = *m_spNotation->Get_pvspItems(QV_NOTAROOT_STAFFGROUP);
  const auto it = std::find(vspGroups.begin(), vspGroups.end(), boost::shared_ptr<QvItem>(m_spStaffGroup));
  m_spNotation->Set_ziActiveStaffGroup(static_cast<unsigned>(it - vspGroups.begin()));
}

// The create command: what each verb asks the generators for, where the result landed, and how
// undo and redo take the very same object out and put it back.
//
// Sections:
// ---- Verbs ----
// ---- State ----
// ---- Execute ----
// ---- Undo and redo ----
#include "generic/commands/GGENERIC_COMMAND_CREATE.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <filesystem>

#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "generic/commands/GGENERIC_COMMAND_FILE.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "images/QvDrawingEnums.h"
#include "images/QvImageStl.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_TABLES.h"

namespace fs = std::filesystem;

// ---- Verbs --------------------------------------------------------------------------------------

namespace {

enum qvCreation : int { QV_CREATION_MEDIA = 0, QV_CREATION_SLIDEITEM = 1, QV_CREATION_GEOMETRY = 2 };

// Which media generator a media verb asks, and which library list and target it changes.
enum qvCreateMedia : int {
  QV_CREATEMEDIA_NONE = 0,
  QV_CREATEMEDIA_SLIDE,
  QV_CREATEMEDIA_GEOMETRY,
  QV_CREATEMEDIA_IMAGE,
  QV_CREATEMEDIA_NOTATION
};

struct qvCreateVerb {
  const wchar_t* wszVerb;
  qvCreation eCreation;
  qvCreateMedia eMedia;
  qvItemType eType;
  bool bKeepSlot;  // the item takes a slot of a change and hands back the one it displaced
};

// In the order the verbs are tested.
const qvCreateVerb s_aVerbs[] = {
    {L"slide", QV_CREATION_MEDIA, QV_CREATEMEDIA_SLIDE, QV_ITEMTYPE_MEDIA_ENTRY, false},
    {L"geometry", QV_CREATION_MEDIA, QV_CREATEMEDIA_GEOMETRY, QV_ITEMTYPE_MEDIA_ENTRY, false},
    {L"image_pboard", QV_CREATION_MEDIA, QV_CREATEMEDIA_IMAGE, QV_ITEMTYPE_MEDIA_ENTRY, false},
    {L"notation", QV_CREATION_MEDIA, QV_CREATEMEDIA_NOTATION, QV_ITEMTYPE_MEDIA_ENTRY, false},
    // A media verb that no generator answers: nothing is made.
    {L"snapshot", QV_CREATION_MEDIA, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_MEDIA_ENTRY, false},
    {L"section", QV_CREATION_SLIDEITEM, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_SECTION, false},
    {L"voxline", QV_CREATION_SLIDEITEM, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_VOXLINE, false},
    {L"textline", QV_CREATION_SLIDEITEM, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_VOXLINE, false},
    {L"note", QV_CREATION_SLIDEITEM, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_NOTE, false},
    {L"roman", QV_CREATION_SLIDEITEM, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_CHANGE, false},
    {L"gtrchord", QV_CREATION_SLIDEITEM, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_CHORD, true},
    {L"kbchord", QV_CREATION_SLIDEITEM, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_CHORD, true},
    {L"drums", QV_CREATION_SLIDEITEM, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_DRUMS, true},
    {L"melody", QV_CREATION_SLIDEITEM, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_MELODY, true},
    {L"connection", QV_CREATION_SLIDEITEM, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_CONNECTOR, false},
    {L"moviecell", QV_CREATION_SLIDEITEM, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_CELL, false},
    {L"keyframe", QV_CREATION_GEOMETRY, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_KEYFRAME, false},
    {L"point", QV_CREATION_GEOMETRY, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_POINT, false},
    {L"line", QV_CREATION_GEOMETRY, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_CURVE, false},
    {L"curve", QV_CREATION_GEOMETRY, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_CURVE, false},
    {L"2drect", QV_CREATION_GEOMETRY, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_CURVE, false},
    {L"2dcircle", QV_CREATION_GEOMETRY, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_CURVE, false},
    {L"rectplane", QV_CREATION_GEOMETRY, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_CURVE, false},
    {L"circleplane", QV_CREATION_GEOMETRY, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_CURVE, false},
    {L"surf", QV_CREATION_GEOMETRY, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_SURFACE, false},
    {L"surf_extrud", QV_CREATION_GEOMETRY, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_SURFACE, false},
    {L"surf_fit", QV_CREATION_GEOMETRY, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_SURFACE, false},
    {L"surf_loft", QV_CREATION_GEOMETRY, QV_CREATEMEDIA_NONE, QV_ITEMTYPE_SURFACE, false},
};

const qvCreateVerb* Find_Verb(const std::wstring& wszVerb) {
  for (const qvCreateVerb& verb : s_aVerbs)
    if (wszVerb == verb.wszVerb) return &verb;
  return nullptr;
}

// The generator's two values for a song item or cell; an unknown cell name makes a text cell.
std::array<int, 2> Get_aiValues(const std::wstring& wszVerb, const std::wstring& wszArgument) {
  if (wszVerb == L"section") return {QvMusicUtils::Get_eSection(wszArgument, false), 0};
  if (wszVerb == L"kbchord") return {QV_CHORDINSTRUMENT_KEYBOARD, 0};
  if (wszVerb == L"gtrchord") return {QV_CHORDINSTRUMENT_GUITAR, 0};
  if (wszVerb == L"connection") return {wszArgument == L"from_selection" ? 0 : 1, 0};
  if (wszVerb == L"moviecell") {
    qvSlideCell eCell = QV_SLIDECELL_TEXT;
    int iSubKind = 0;
    if (QvSlideCellKind::Get_bCreateName(wszArgument.c_str(), &eCell, &iSubKind)) return {eCell, iSubKind};
    return {QV_SLIDECELL_TEXT, 0};
  }
  return {0, 0};
}

bool Get_bSlotKind(qvItemType eType) {
  return eType == QV_ITEMTYPE_CHORD || eType == QV_ITEMTYPE_DRUMS || eType == QV_ITEMTYPE_MELODY;
}

// The song items and cells that undo takes out of their list and redo puts back.
bool Get_bListKind(qvItemType eType) {
  switch (eType) {
    case QV_ITEMTYPE_MEDIA_ENTRY:
    case QV_ITEMTYPE_CELL:
    case QV_ITEMTYPE_NOTE:
    case QV_ITEMTYPE_VOXLINE:
    case QV_ITEMTYPE_SECTION:
    case QV_ITEMTYPE_CHANGE:
    case QV_ITEMTYPE_CONNECTOR:
      return true;
    default:
      return false;
  }
}

boost::shared_ptr<QvItem> Get_spTargetOfKind(qvCreateMedia eMedia) {
  switch (eMedia) {
    case QV_CREATEMEDIA_SLIDE: return QvLibrary::Get_spTargetSlide();
    case QV_CREATEMEDIA_GEOMETRY: return QvLibrary::Get_spTargetGeometry();
    case QV_CREATEMEDIA_IMAGE: return QvLibrary::Get_spTargetImageStl();
    case QV_CREATEMEDIA_NOTATION: return QvLibrary::Get_spTargetNotation();
    default: return {};
  }
}

boost::shared_ptr<QvItem> Get_spEntryItemOfKind(const boost::shared_ptr<QvMediaEntry>& spEntry, qvCreateMedia eMedia) {
  switch (eMedia) {
    case QV_CREATEMEDIA_SLIDE: return spEntry->Get_spItem_SLIDE();
    case QV_CREATEMEDIA_GEOMETRY: return spEntry->Get_spItem_GEOMETRY();
    case QV_CREATEMEDIA_IMAGE: return spEntry->Get_spItem_IMAGE();
    case QV_CREATEMEDIA_NOTATION: return spEntry->Get_spItem_NOTATION();
    default: return {};
  }
}

bool Generate_Media(qvCreateMedia eMedia, boost::shared_ptr<QvMediaEntry>& spEntry) {
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  switch (eMedia) {
    case QV_CREATEMEDIA_SLIDE: return spLibrary->GenNewSlide_Memory(false, spEntry);
    case QV_CREATEMEDIA_GEOMETRY: return spLibrary->GenNewGeometry_Memory(false, spEntry);
    case QV_CREATEMEDIA_IMAGE: return spLibrary->GenNewImage_Memory(spEntry);
    case QV_CREATEMEDIA_NOTATION: return spLibrary->GenNewNotation_Memory(spEntry);
    default: return true;
  }
}

boost::shared_ptr<QvItem> Get_spFirstSection(const boost::shared_ptr<QvSlide>& spSlide) {
  return spSlide ? spSlide->Get_spItem(QV_SLIDEROOT_SECTION, 0) : boost::shared_ptr<QvItem>();
}

}  // namespace

// ---- State --------------------------------------------------------------------------------------

// What the create command made and what it changed, so that undo and redo move the same objects.
// A media entry's generator may add more than the entry (a new slide is equipped with a geometry
// entry of its own): the project's entry list and the library's lists are kept whole, before and
// after, so that undo takes out everything the creation brought in.
struct QvPimplCreate {
  qvCreation m_eCreation = QV_CREATION_MEDIA;
  qvCreateMedia m_eMedia = QV_CREATEMEDIA_NONE;
  boost::shared_ptr<QvItem> m_spCreated;
  boost::shared_ptr<QvItem> m_spReplaced;
  int m_ziIndex = 0;
  QvItemVector* m_pvspContainer = nullptr;
  std::vector<fs::path> m_vwszFilePaths;
  std::vector<fs::path> m_vwszTrashPaths;
  boost::shared_ptr<QvMediaEntry> m_spPreviousMediaEntry;
  boost::shared_ptr<QvMediaEntry> m_spCreatedMediaEntry;
  // The current slide, geometry, image or notation before, and the new entry's one.
  boost::shared_ptr<QvItem> m_spPreviousTarget;
  boost::shared_ptr<QvItem> m_spCreatedTarget;
  boost::shared_ptr<QvProject> m_spProject;
  QvItemVector m_vspMediaEntries_BEFORE;
  QvItemVector m_vspMediaEntries_AFTER;
  std::array<QvItemVector, QV_LIBROOT_COUNT> m_avspLibRoots_BEFORE;
  std::array<QvItemVector, QV_LIBROOT_COUNT> m_avspLibRoots_AFTER;
  // Which slide, scene, notation and other entries were the targets, before and after: the lesson
  // saves them (an entry's "target for I/O"), so undo and redo give back the very same ones.
  std::array<QvId, QV_TARGETID_COUNT> m_aidTargets_BEFORE{};
  std::array<QvId, QV_TARGETID_COUNT> m_aidTargets_AFTER{};
  boost::shared_ptr<QvExStep> m_spExStep;
  QvItemVector m_vspStepCells_BEFORE;
  QvItemVector m_vspStepCells_AFTER;
  // The gaps before the slide's sections around a new section. The guard that keeps sections at
  // their beats while one is added would open a gap when the section is taken out again, so undo
  // and redo give each section back its gap as it was.
  std::vector<std::pair<boost::shared_ptr<QvItem>, double>> m_vRelativeTimes_BEFORE;
  std::vector<std::pair<boost::shared_ptr<QvItem>, double>> m_vRelativeTimes_AFTER;
  // The slide a song item or cell was made on: its undo and redo lay that slide out again, whichever
  // slide is shown by then.
  boost::weak_ptr<QvSlide> m_wpSlide;
  // The slide shown while a media entry was made, and its tracks and clips before and after: a new
  // scene or score gets a track of its own there (with its channels and poles), which goes and
  // comes back with the entry, or the slide kept naming an entry the undo took out of the lesson.
  boost::weak_ptr<QvSlide> m_wpShownSlide;
  QvItemVector m_vspTracks_BEFORE, m_vspTracks_AFTER, m_vspClips_BEFORE, m_vspClips_AFTER;

  void Save_SlideLists(QvItemVector& vspTracks, QvItemVector& vspClips) const {
    const boost::shared_ptr<QvSlide> spSlide = m_wpShownSlide.lock();
    if (!spSlide) return;
    vspTracks = spSlide->m_avspRoots[QV_SLIDEROOT_TRACK];
    vspClips = spSlide->m_avspRoots[QV_SLIDEROOT_CLIP];
  }
  void Apply_SlideLists(const QvItemVector& vspTracks, const QvItemVector& vspClips) const {
    const boost::shared_ptr<QvSlide> spSlide = m_wpShownSlide.lock();
    if (!spSlide || (spSlide->m_avspRoots[QV_SLIDEROOT_TRACK] == vspTracks && spSlide->m_avspRoots[QV_SLIDEROOT_CLIP] == vspClips))
      return;
    spSlide->m_avspRoots[QV_SLIDEROOT_TRACK] = vspTracks;
    spSlide->m_avspRoots[QV_SLIDEROOT_CLIP] = vspClips;
    spSlide->UpdateChildrenIds();
    spSlide->Set_bModified(true);
  }

  static void Save_RelativeTimes(const boost::shared_ptr<QvSlide>& spSlide,
                                 std::vector<std::pair<boost::shared_ptr<QvItem>, double>>& vTimes) {
    vTimes.clear();
    if (!spSlide) return;
    for (const boost::shared_ptr<QvItem>& spSection : spSlide->m_avspRoots[QV_SLIDEROOT_SECTION])
      if (spSection) vTimes.emplace_back(spSection, spSection->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME));
  }
  static void Apply_RelativeTimes(const std::vector<std::pair<boost::shared_ptr<QvItem>, double>>& vTimes) {
    for (const auto& kTime : vTimes) kTime.first->Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, kTime.second, false);
  }

  bool Get_bSection() const { return m_spCreated && m_spCreated->Get_eItemType() == QV_ITEMTYPE_SECTION; }

  static void Save_Targets(std::array<QvId, QV_TARGETID_COUNT>& aidTargets) {
    std::copy(std::begin(QvItem::m_systemInfo.m_idTargets), std::end(QvItem::m_systemInfo.m_idTargets),
              aidTargets.begin());
  }
  static void Apply_Targets(const std::array<QvId, QV_TARGETID_COUNT>& aidTargets) {
    std::copy(aidTargets.begin(), aidTargets.end(), std::begin(QvItem::m_systemInfo.m_idTargets));
  }

  void Save_MediaLists(QvItemVector& vspEntries, std::array<QvItemVector, QV_LIBROOT_COUNT>& avspRoots) const {
    if (QvItemVector* pvspEntries = m_spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES)) vspEntries = *pvspEntries;
    for (unsigned zi = 0; zi < QV_LIBROOT_COUNT; ++zi)
      if (QvItemVector* pvspRoot = QvLibrary::Get_spLibrary()->Get_pvspItems(zi)) avspRoots[zi] = *pvspRoot;
  }
  void Apply_MediaLists(const QvItemVector& vspEntries, const std::array<QvItemVector, QV_LIBROOT_COUNT>& avspRoots) const {
    if (QvItemVector* pvspEntries = m_spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES)) *pvspEntries = vspEntries;
    for (unsigned zi = 0; zi < QV_LIBROOT_COUNT; ++zi)
      if (QvItemVector* pvspRoot = QvLibrary::Get_spLibrary()->Get_pvspItems(zi)) *pvspRoot = avspRoots[zi];
    m_spProject->UpdateChildrenIds();
  }
  void Apply_StepCells(const QvItemVector& vspCells) const {
    if (!m_spExStep) return;
    if (QvItemVector* pvspCells = m_spExStep->Get_pvspItems(0)) *pvspCells = vspCells;
  }

  // The entries the creation added to the project, by the lists before and after.
  std::vector<boost::shared_ptr<QvMediaEntry>> Get_vspAddedEntries() const {
    std::vector<boost::shared_ptr<QvMediaEntry>> vspAdded;
    for (const boost::shared_ptr<QvItem>& spItem : m_vspMediaEntries_AFTER)
      if (!QvItem::Find_spItem(spItem, const_cast<QvItemVector*>(&m_vspMediaEntries_BEFORE)))
        if (const boost::shared_ptr<QvMediaEntry> spEntry = boost::dynamic_pointer_cast<QvMediaEntry>(spItem))
          vspAdded.push_back(spEntry);
    return vspAdded;
  }

  // A creation that failed after its generator ran takes out what it made, so that nothing
  // without an undo record stays in the document.
  void Withdraw(const boost::shared_ptr<QvItem>& spMade) {
    QvLibrary::UnselectAll(false, true);
    if (m_eCreation == QV_CREATION_MEDIA && m_spProject) {
      Save_MediaLists(m_vspMediaEntries_AFTER, m_avspLibRoots_AFTER);
      Apply_MediaLists(m_vspMediaEntries_BEFORE, m_avspLibRoots_BEFORE);
      if (m_spPreviousTarget) m_spPreviousTarget->Set_bTarget(true);
      QvProject::SwitchSlide(boost::shared_ptr<QvMediaEntry>());
    } else if (spMade) {
      QvItemVector* pvspContainer = spMade->Get_pvpParentContainer();
      if (m_spReplaced && pvspContainer)
        QvItem::ReplaceItem(pvspContainer, spMade, m_spReplaced);
      else
        QvItem::Remove_spItem(spMade, pvspContainer);
      Apply_StepCells(m_vspStepCells_BEFORE);
    }
    m_spCreated.reset();
    m_pvspContainer = nullptr;
    QvEditFrame::UpdateLibrary();
  }
  int Create_Media(const qvCreateVerb& verb, boost::shared_ptr<QvItem>* pspCreated);
  boost::shared_ptr<QvItem> Create_SlideItem(const qvCreateVerb& verb, const boost::shared_ptr<QvSlide>& spSlide,
                                             const std::wstring& wszVerb, const std::wstring& wszArgument);
  int File_Created(const qvCreateVerb& verb, const boost::shared_ptr<QvItem>& spCreated);
};

QvStlCommandCreate::QvStlCommandCreate(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplCreate>()) {}

QvStlCommandCreate::~QvStlCommandCreate() = default;

// ---- Execute ------------------------------------------------------------------------------------

// Each kind of creation fills in what it made, or answers why nothing was; the placing, the
// selection and the refreshes after are shared.
int QvPimplCreate::Create_Media(const qvCreateVerb& verb, boost::shared_ptr<QvItem>* pspCreated) {
  m_spProject = QvLibrary::Get_spTargetProject();
  if (verb.eMedia != QV_CREATEMEDIA_SLIDE && !QvStlCommandFile::SaveIncompleteProject(m_spProject))
    return QV_CMDRESULT_FAILED;
  if (!m_spProject) return QV_CMDRESULT_WRONGPARAMS;
  m_spPreviousMediaEntry = QvLibrary::Get_spTargetMediaEntry();
  m_spPreviousTarget = Get_spTargetOfKind(verb.eMedia);
  Save_MediaLists(m_vspMediaEntries_BEFORE, m_avspLibRoots_BEFORE);
  Save_Targets(m_aidTargets_BEFORE);
  m_wpShownSlide = QvLibrary::Get_spTargetSlide();
  Save_SlideLists(m_vspTracks_BEFORE, m_vspClips_BEFORE);
  boost::shared_ptr<QvMediaEntry> spEntry;
  if (!Generate_Media(verb.eMedia, spEntry) || !spEntry) {
    Withdraw(spEntry);
    return QV_CMDRESULT_WRONGPARAMS;
  }
  *pspCreated = spEntry;
  m_spCreatedMediaEntry = spEntry;
  m_spCreatedTarget = Get_spEntryItemOfKind(spEntry, verb.eMedia);
  Save_MediaLists(m_vspMediaEntries_AFTER, m_avspLibRoots_AFTER);
  Save_SlideLists(m_vspTracks_AFTER, m_vspClips_AFTER);
  if (verb.eMedia == QV_CREATEMEDIA_SLIDE) m_spProject->CheckValidSlideshow();
  return QV_CMDRESULT_OK;
}

// A new cell of the active exercise step joins the step's cells: both lists are kept for undo.
boost::shared_ptr<QvItem> QvPimplCreate::Create_SlideItem(const qvCreateVerb& verb,
                                                          const boost::shared_ptr<QvSlide>& spSlide,
                                                          const std::wstring& wszVerb,
                                                          const std::wstring& wszArgument) {
  if (verb.eType == QV_ITEMTYPE_CELL && spSlide) {
    m_spExStep = spSlide->Get_spActiveExStep();
    if (m_spExStep) m_vspStepCells_BEFORE = *m_spExStep->Get_pvspItems(0);
  }
  const std::array<int, 2> aiValues = Get_aiValues(wszVerb, wszArgument);
  const boost::shared_ptr<QvItem> spCreated =
      QvLibrary::Get_spLibrary()->Gen_SlideItem(verb.eType, aiValues.data(), verb.bKeepSlot ? &m_spReplaced : nullptr);
  if (m_spExStep) m_vspStepCells_AFTER = *m_spExStep->Get_pvspItems(0);
  return spCreated;
}

// The made item selected and recorded at its place; a new slide shows in the side panel and is saved.
int QvPimplCreate::File_Created(const qvCreateVerb& verb, const boost::shared_ptr<QvItem>& spCreated) {
  if (spCreated->Get_eItemType() == QV_ITEMTYPE_MEDIA_ENTRY)
    QvStlCommandManager::Get_spStlCommandManager()->SelectAfterCommand(spCreated, false);
  else
    QvLibrary::SelectAfterCreation(spCreated, true, false);

  QvItemVector* pvspContainer = spCreated->Get_pvpParentContainer();
  if (!pvspContainer && m_spProject && spCreated->Get_eItemType() == QV_ITEMTYPE_MEDIA_ENTRY)
    pvspContainer = m_spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES);
  int ziIndex = 0;
  if (!QvItem::Get_ziIndexInContainer(spCreated, pvspContainer, &ziIndex)) {
    Withdraw(spCreated);
    return QV_CMDRESULT_FAILED;
  }
  m_spCreated = spCreated;
  m_pvspContainer = pvspContainer;
  m_ziIndex = ziIndex;
  if (!verb.bKeepSlot) m_spReplaced.reset();

  QvStlCommandBatch::Set_spLastCreatedItem(spCreated);
  spCreated->Set_bModified(true);

  if (verb.eMedia == QV_CREATEMEDIA_SLIDE) {
    const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
    if (QvLibrary::m_eInspectorDrawMode != 1) spManager->Execute(L"drawmode", L"side_drawmode,slides");
    spManager->Execute(L"file", L"save,0");
  }
  return QV_CMDRESULT_OK;
}

namespace {
void RelayOutSlide(const boost::weak_ptr<QvSlide>& wpSlide);
}  // namespace

int QvStlCommandCreate::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(wszParams, &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  const qvCreateVerb* pVerb = Find_Verb(wszVerb);
  if (!pVerb) return QV_CMDRESULT_WRONGPARAMS;
  QvPimplCreate& pimpl = *m_spPimpl;
  pimpl.m_eCreation = pVerb->eCreation;
  pimpl.m_eMedia = pVerb->eMedia;
  const bool bSection = pVerb->eType == QV_ITEMTYPE_SECTION;
  boost::shared_ptr<QvItem> spCreated;
  const boost::shared_ptr<QvSlide> spTargetSlide = QvLibrary::Get_spTargetSlide();
  if (bSection) QvPimplCreate::Save_RelativeTimes(spTargetSlide, pimpl.m_vRelativeTimes_BEFORE);
  {
    const boost::shared_ptr<QvSlide>& spSlide = spTargetSlide;
    const QvScopeTimeLineNeedle needle(spSlide, bSection);
    const QvScopeNextRelatives relatives(Get_spFirstSection(spSlide), bSection);

    if (pVerb->eCreation == QV_CREATION_MEDIA && pVerb->eMedia != QV_CREATEMEDIA_NONE) {
      const int eResult = pimpl.Create_Media(*pVerb, &spCreated);
      if (eResult != QV_CMDRESULT_OK) return eResult;
    } else if (pVerb->eCreation == QV_CREATION_SLIDEITEM) {
      pimpl.m_wpSlide = spSlide;
      spCreated = pimpl.Create_SlideItem(*pVerb, spSlide, wszVerb, wszArgument);
    } else if (pVerb->eCreation == QV_CREATION_GEOMETRY) {
      spCreated = QvLibrary::Get_spLibrary()->Gen_GeometryItem(pVerb->eType, wszVerb, boost::shared_ptr<QvItem>());
    }
    if (!spCreated) return QV_CMDRESULT_FAILED;
    const int eResult = pimpl.File_Created(*pVerb, spCreated);
    if (eResult != QV_CMDRESULT_OK) return eResult;
  }
  if (bSection) QvPimplCreate::Save_RelativeTimes(spTargetSlide, pimpl.m_vRelativeTimes_AFTER);
  // The slide is laid out at its new length at once, as its undo and redo lay it out: the bar's
  // slide was saved with its reference track one bar short until an undo and a redo.
  if (pVerb->eCreation == QV_CREATION_SLIDEITEM) RelayOutSlide(pimpl.m_wpSlide);
  if (bSection) QvEditFrame::RebuildBarEntries();
  QvEditFrame::RefreshConnectorsOnTimeline();
  for (const qvUIUpdate eCode : {QV_UIUPDATE_RESET_DISPLISTS_ALL, QV_UIUPDATE_REDRAW, QV_UIUPDATE_APPTITLE})
    QvEditFrame::Refresh(eCode);
  if (pVerb->eCreation == QV_CREATION_MEDIA) QvPimplCreate::Save_Targets(pimpl.m_aidTargets_AFTER);
  return QV_CMDRESULT_OK;
}

// ---- Undo and redo ------------------------------------------------------------------------------

namespace {

// The slide a song item was made on laid out again at its length with the item or without it: its
// tracks that follow the song (the auto-audio's regions, the scene's) came back from an undone bar
// as long as the bar had made them, and the slide was saved so, its counter one bar over.
void RelayOutSlide(const boost::weak_ptr<QvSlide>& wpSlide) {
  QvEditFrame::LayOutSlide(wpSlide.lock());
}

void CloseUndoStep(bool bSection) {
  QvEditFrame::UpdateLibrary();
  if (bSection) QvEditFrame::RebuildBarEntries();
  QvEditFrame::RefreshConnectorsOnTimeline();
  QvEditFrame::Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
}

}  // namespace

bool QvStlCommandCreate::Undo() {
  QvLibrary::UnselectAll(false, true);
  QvPimplCreate& pimpl = *m_spPimpl;
  if (!pimpl.m_spCreated) return false;
  const qvItemType eType = pimpl.m_spCreated->Get_eItemType();
  const bool bSection = pimpl.Get_bSection();
  if (Get_bSlotKind(eType)) {
    if (pimpl.m_pvspContainer && static_cast<std::size_t>(pimpl.m_ziIndex) < pimpl.m_pvspContainer->size())
      (*pimpl.m_pvspContainer)[pimpl.m_ziIndex] = pimpl.m_spReplaced;
  } else if (Get_bListKind(eType)) {
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    const QvScopeTimeLineNeedle needle(spSlide, bSection);
    if (bSection) pimpl.m_spCreated->Set_bChanged(QV_ITEMCHANGE_SLIDE_SECTION, true);
    if (eType == QV_ITEMTYPE_MEDIA_ENTRY && pimpl.m_spProject) {
      // Every entry the creation brought in leaves, and its files go to the Trash.
      pimpl.m_vwszFilePaths.clear();
      pimpl.m_vwszTrashPaths.clear();
      for (const boost::shared_ptr<QvMediaEntry>& spEntry : pimpl.Get_vspAddedEntries()) {
        std::vector<boost::filesystem::path> vwfsFiles;
        spEntry->Read_PendingPreview();
        spEntry->Get_vwszDependentFilePaths(vwfsFiles);
        for (const boost::filesystem::path& wfsFile : vwfsFiles) pimpl.m_vwszFilePaths.push_back(QvStdPath(wfsFile));
      }
      pimpl.Apply_MediaLists(pimpl.m_vspMediaEntries_BEFORE, pimpl.m_avspLibRoots_BEFORE);
      pimpl.Apply_SlideLists(pimpl.m_vspTracks_BEFORE, pimpl.m_vspClips_BEFORE);
      QvOSDependent::Get_spOSDependent()->OSView_OriginalPath_To_Trash(pimpl.m_vwszFilePaths, pimpl.m_vwszTrashPaths,
                                                                      true);
      if (pimpl.m_spPreviousMediaEntry) QvLibrary::SelectAfterCreation(pimpl.m_spPreviousMediaEntry, true, false);
      if (pimpl.m_spPreviousTarget) pimpl.m_spPreviousTarget->Set_bTarget(true);
      QvProject::SwitchSlide(boost::shared_ptr<QvMediaEntry>());
      QvPimplCreate::Apply_Targets(pimpl.m_aidTargets_BEFORE);
    } else {
      QvItem::Remove_spItem(pimpl.m_spCreated, pimpl.m_pvspContainer);
      pimpl.Apply_StepCells(pimpl.m_vspStepCells_BEFORE);
    }
  }
  QvPimplCreate::Apply_RelativeTimes(pimpl.m_vRelativeTimes_BEFORE);
  RelayOutSlide(pimpl.m_wpSlide);
  CloseUndoStep(bSection);
  return true;
}

bool QvStlCommandCreate::Redo() {
  QvLibrary::UnselectAll(false, true);
  QvPimplCreate& pimpl = *m_spPimpl;
  if (!pimpl.m_spCreated || !pimpl.m_pvspContainer) return false;
  const qvItemType eType = pimpl.m_spCreated->Get_eItemType();
  const bool bSection = pimpl.Get_bSection();
  if (Get_bSlotKind(eType)) {
    if (static_cast<std::size_t>(pimpl.m_ziIndex) < pimpl.m_pvspContainer->size())
      (*pimpl.m_pvspContainer)[pimpl.m_ziIndex] = pimpl.m_spCreated;
  } else if (Get_bListKind(eType)) {
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    const QvScopeTimeLineNeedle needle(spSlide, bSection);
    if (bSection) pimpl.m_spCreated->Set_bChanged(QV_ITEMCHANGE_SLIDE_SECTION, true);
    if (eType == QV_ITEMTYPE_MEDIA_ENTRY && pimpl.m_spProject) {
      pimpl.Apply_MediaLists(pimpl.m_vspMediaEntries_AFTER, pimpl.m_avspLibRoots_AFTER);
      pimpl.Apply_SlideLists(pimpl.m_vspTracks_AFTER, pimpl.m_vspClips_AFTER);
      QvOSDependent::Get_spOSDependent()->OSView_Trash_To_OriginalPath(pimpl.m_vwszTrashPaths, pimpl.m_vwszFilePaths);
      // A save between the undo and the redo wrote the lesson without these entries: they are
      // written again at the next save, whatever came back from the Trash.
      for (const boost::shared_ptr<QvMediaEntry>& spEntry : pimpl.Get_vspAddedEntries())
        if (const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem()) spItem->Set_bModified(true);
      pimpl.m_spProject->Set_bModified(true);
      QvLibrary::SelectAfterCreation(pimpl.m_spCreated, true, false);
      if (pimpl.m_spCreatedTarget) pimpl.m_spCreatedTarget->Set_bTarget(true);
      QvProject::SwitchSlide(boost::shared_ptr<QvMediaEntry>());
      QvPimplCreate::Apply_Targets(pimpl.m_aidTargets_AFTER);
    } else {
      if (!QvUndoPlace::Restore(pimpl.m_spCreated, pimpl.m_pvspContainer, static_cast<unsigned>(pimpl.m_ziIndex)))
        return false;
      pimpl.Apply_StepCells(pimpl.m_vspStepCells_AFTER);
    }
  }
  QvPimplCreate::Apply_RelativeTimes(pimpl.m_vRelativeTimes_AFTER);
  RelayOutSlide(pimpl.m_wpSlide);
  CloseUndoStep(bSection);
  QvLibrary::SelectAfterCreation(pimpl.m_spCreated, true, false);
  return true;
}

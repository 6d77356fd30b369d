// The set-up panel's singleton, paths, galleries, choices and its diagnostic state text.
//
// Sections:
// ---- Gallery entries ----
// ---- Panel ----
// ---- Galleries and choices ----
// ---- Dropped files ----
// ---- The lesson's folder ----
// ---- State text ----
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"

#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_MAKE.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>

// ---- Gallery entries ----

std::array<unsigned, QV_GALLERY_COUNT> QvGalleryEntry::m_ziSel{};

// The entry's box is not a parameter: it starts empty and is filled when the panel is laid out.
// ziIndex is the entry's position in its gallery, while eModel is the model's number within its
// instrument; the two can differ.
QvGalleryEntry::QvGalleryEntry(qvGallery eGallery, unsigned ziIndex, qvSlideTemplate eTemplate, unsigned eModel,
                               int eSubTexture, unsigned ziSubTexture)
    : m_eGallery(eGallery),
      m_ziIndex(ziIndex),
      m_eSlideTemplate(eTemplate),
      m_eModel(eModel),
      m_eGLSubTexture(eSubTexture),
      m_ziGLSubTexture(ziSubTexture) {}

// The sharing base is default-constructed, so a copy belongs to no shared_ptr until it is given
// one of its own. The fields are listed by hand: a new field must be added here and in the
// assignment, or copies silently lose it.
QvGalleryEntry::QvGalleryEntry(const QvGalleryEntry& source)
    : boost::enable_shared_from_this<QvGalleryEntry>(),
      m_eGallery(source.m_eGallery),
      m_ziIndex(source.m_ziIndex),
      m_eSlideTemplate(source.m_eSlideTemplate),
      m_eModel(source.m_eModel),
      m_eGLSubTexture(source.m_eGLSubTexture),
      m_ziGLSubTexture(source.m_ziGLSubTexture) {}

// The target keeps its own box and its own shared ownership; assigning an entry to itself changes
// nothing.
QvGalleryEntry& QvGalleryEntry::operator=(const QvGalleryEntry& source) {
  m_eGallery = source.m_eGallery;
  m_ziIndex = source.m_ziIndex;
  m_eSlideTemplate = source.m_eSlideTemplate;
  m_eModel = source.m_eModel;
  m_eGLSubTexture = source.m_eGLSubTexture;
  m_ziGLSubTexture = source.m_ziGLSubTexture;
  return *this;
}

// m_eModel has a meaning only together with the gallery's instrument, so a model's name is looked
// up by both.
std::wstring QvGalleryEntry::Get_wszName() const {
  if (m_eGallery == QV_GALLERY_TEMPLATES) return QvGenericUtils::Get_wszSlideTemplate(m_eSlideTemplate);
  if (m_eGallery > QV_GALLERY_TEMPLATES && m_eGallery < QV_GALLERY_COUNT)
    return QvGeoUtils::Get_wszGeoModel(Get_eInstrument(), m_eModel, false);
  return L"Undefined";
}

// The templates' gallery has no row in the table, so the search runs through and ends at the
// keyboard.
qvInstrument QvGalleryEntry::Get_eInstrument() const {
  for (const QvControllerSPanel::qvModelGallery& g : QvControllerSPanel::Get_vModelGalleries())
    if (g.eGallery == m_eGallery) return g.eInstrument;
  return QV_INSTRUMENT_KEYBOARD;
}

// ---- Panel ----

const wchar_t* const QvControllerSPanel::s_wszAutoAudioFile = L"kd_autoaudio_10_secs.wav";

QvControllerSPanel::QvControllerSPanel() : QvParameterBox(QV_ITEMTYPE_SLIDE_PANEL) {}

QvControllerSPanel::QvControllerSPanel(const QvControllerSPanel& source) : QvParameterBox(source) {}

QvControllerSPanel& QvControllerSPanel::operator=(const QvControllerSPanel& source) {
  QvParameterBox::operator=(source);
  return *this;
}

QvControllerSPanel::~QvControllerSPanel() = default;

// The static local is initialised once, and callers see the panel only after both Init calls are
// done. Neither of them may call this function: re-entering the initialisation of a static local
// is undefined.
boost::shared_ptr<QvControllerSPanel> QvControllerSPanel::Get_spControllerSPanel() {
  static const boost::shared_ptr<QvControllerSPanel> s_spControllerSPanel = [] {
    const boost::shared_ptr<QvControllerSPanel> sp(new QvControllerSPanel());
    sp->Init_Parameters();
    sp->Init_GalleryEntries();
    return sp;
  }();
  return s_spControllerSPanel;
}

boost::shared_ptr<QvItem> QvControllerSPanel::Get_spNewCopy() { return NewCopy_As<QvControllerSPanel>(); }

// A null item answers false before its type is read.
bool QvControllerSPanel::Assign(boost::shared_ptr<QvItem> spItem) {
  return spItem && spItem->Get_eItemType() == QV_ITEMTYPE_SLIDE_PANEL;
}

// A change outside the enumeration reads as unchanged, and Set_bChanged ignores it, so neither can
// reach past the flag array.
bool QvControllerSPanel::Get_bChanged(qvItemChange eChange) {
  return eChange >= 0 && eChange < QV_ITEMCHANGE_COUNT && m_bChanged[static_cast<size_t>(eChange)];
}

void QvControllerSPanel::Set_bChanged(qvItemChange eChange, bool bChanged) {
  if (eChange >= 0 && eChange < QV_ITEMCHANGE_COUNT) m_bChanged[static_cast<size_t>(eChange)] = bChanged;
}

void QvControllerSPanel::Init_Parameters() {
  // The parameter's presence marks the work as done: a second call returns here and keeps the
  // resolution chosen so far.
  if (Get_spParameter(L"General", L"Resolution")) return;
  const boost::shared_ptr<QvParameter> spResolution(
      new QvParameter(L"Resolution", static_cast<int>(QV_MOVIERESOLUTION_HD_720P), 0, QV_MOVIERESOLUTION_COUNT - 1));
  // Entry i names resolution i, the same number that Get_eMovieResolution casts back from
  // m_iValue. The entries must therefore stay in the enumeration's order, with none left out.
  for (int i = 0; i < QV_MOVIERESOLUTION_COUNT; ++i)
    spResolution->m_vwszPopupEntries.push_back(
        QvGenericUtils::Get_wszMovieResolution(static_cast<qvMovieResolution>(i), false, false));
  Add_spParameter(L"General", L"Resolution", spResolution);
}

qvMovieResolution QvControllerSPanel::Get_eMovieResolution() {
  // Without the parameter, as before Init_Parameters has run, 720p is answered, which is also the
  // parameter's starting value.
  const boost::shared_ptr<QvParameter> spResolution = Get_spParameter(L"General", L"Resolution");
  return spResolution ? static_cast<qvMovieResolution>(spResolution->m_iValue) : QV_MOVIERESOLUTION_HD_720P;
}

// The value is stored as given, so the caller passes a real resolution below
// QV_MOVIERESOLUTION_COUNT. Without the parameter nothing is stored.
void QvControllerSPanel::Set_eMovieResolution(qvMovieResolution eResolution) {
  if (const boost::shared_ptr<QvParameter> spResolution = Get_spParameter(L"General", L"Resolution")) {
    spResolution->m_iValue = eResolution;
    spResolution->m_eParamValue = QV_PARAMVALUE_INTEGER;
  }
}

void QvControllerSPanel::OnBtn(unsigned ziButton) {
  if (ziButton == 6) QvControllerMovie::Get_spControllerMovie()->MovieCreation_End(true);
}

boost::filesystem::path QvControllerSPanel::Get_wfsPath(qvSPanelPath ePath) const {
  if (ePath < 0 || ePath >= QV_SPANELPATH_COUNT) return {};
  return m_wfsSPanelPath[ePath];
}

// Only the path is stored: no change flag is recomputed and nothing is redrawn. A caller that
// needs those does them itself, as Take_wfsDropped does after storing its path.
void QvControllerSPanel::Set_wfsPath(qvSPanelPath ePath, const boost::filesystem::path& wfsPath) {
  if (ePath < 0 || ePath >= QV_SPANELPATH_COUNT) return;
  m_wfsSPanelPath[ePath] = wfsPath;
}

boost::filesystem::path QvControllerSPanel::Get_wfsRedirect(qvMedia eMedia) const {
  if (eMedia < 0 || eMedia >= QV_MEDIA_COUNT) return {};
  return m_wfsRedirect[eMedia];
}

// There is one redirect for each media kind, not for each slot, so a second picture replaces the
// first one's path here.
void QvControllerSPanel::Set_wfsRedirect(qvMedia eMedia, const boost::filesystem::path& wfsPath) {
  if (eMedia < 0 || eMedia >= QV_MEDIA_COUNT) return;
  m_wfsRedirect[eMedia] = wfsPath;
}

boost::shared_ptr<QvMediaEntry> QvControllerSPanel::Get_spSPanelMediaEntry(qvSPanelPath ePath) const {
  if (ePath < 0 || ePath >= QV_SPANELPATH_COUNT) return {};
  return m_spSPanelMediaEntry[ePath];
}

// The gallery entries themselves stay; only their choices go back to position 0, and as m_ziSel is
// static they do so for every panel. The tempo is assigned directly rather than through Set_nBpm,
// so no flag is raised again after the flags are cleared.
void QvControllerSPanel::Clear() {
  for (boost::filesystem::path& wfsPath : m_wfsSPanelPath) wfsPath.clear();
  for (boost::filesystem::path& wfsPath : m_wfsRedirect) wfsPath.clear();
  for (boost::shared_ptr<QvMediaEntry>& spEntry : m_spSPanelMediaEntry) spEntry.reset();
  m_bChanged.fill(false);
  m_spSlide.reset();
  m_nBpm = QV_BPM_DEFAULT;
  m_eActiveSlideView = QV_ACTIVESLIDEVIEW_TEMPLATES;
  m_bAvailableRefMedia = m_bAvailableUserImages = false;
  QvGalleryEntry::m_ziSel.fill(0);
  Set_eMovieResolution(QV_MOVIERESOLUTION_HD_720P);
}

int QvControllerSPanel::Get_eSlideMedia(qvSPanelPath ePath) {
  // The rows follow qvSPanelPath: QV_SPANELPATH_IMAGE02 is 4 and reads the fifth row,
  // QV_SLIDEMEDIA_IMAGE_02. A new path needs its row at the same position, since a row left off
  // the end would be filled with 0 without an error.
  static const int s_eSlideMedia[QV_SPANELPATH_COUNT] = {
      QV_SLIDEMEDIA_REFMEDIA, QV_SLIDEMEDIA_REFMEDIA, QV_SLIDEMEDIA_NOTATION, QV_SLIDEMEDIA_IMAGE_01,
      QV_SLIDEMEDIA_IMAGE_02, QV_SLIDEMEDIA_IMAGE_03, QV_SLIDEMEDIA_IMAGE_04, QV_SLIDEMEDIA_MIDI};
  return ePath >= 0 && ePath < QV_SPANELPATH_COUNT ? s_eSlideMedia[ePath] : QV_SLIDEMEDIA_REFMEDIA;
}

std::wstring QvControllerSPanel::Get_wszSPanelPath(qvSPanelPath ePath) {
  // The names follow the order of qvSPanelPath. A new path without a name here would leave a null
  // pointer, from which no wstring may be built.
  static const wchar_t* const s_awszNames[QV_SPANELPATH_COUNT] = {
      L"Project", L"RefMedia", L"Notation", L"Image 01", L"Image 02", L"Image 03", L"Image 04", L"Midi"};
  return ePath >= 0 && ePath < QV_SPANELPATH_COUNT ? s_awszNames[ePath] : L"";
}

qvItemChange QvControllerSPanel::Get_eItemChange(qvSPanelPath ePath) {
  // The project's flag does not stand directly before the reference media's, so it is answered
  // apart from the arithmetic below. Paths outside the enumeration get it too.
  if (ePath <= QV_SPANELPATH_PROJECT || ePath >= QV_SPANELPATH_COUNT) return QV_ITEMCHANGE_SPANEL_PROJECT;
  // The flags from the reference media on run in the same order as the paths.
  // QV_SPANELPATH_IMAGE01 is 3 and QV_SPANELPATH_REFMEDIA is 1, so its flag is the reference
  // media's plus 2. Inserting into one enumeration alone would shift every later flag.
  return static_cast<qvItemChange>(QV_ITEMCHANGE_SPANEL_REFMEDIA + (ePath - QV_SPANELPATH_REFMEDIA));
}

// ---- Galleries and choices ----

void QvControllerSPanel::Init_GalleryEntries() {
  // Every model entry takes its picture from this one sub-texture and differs only in the frame.
  constexpr int kModelElement = QV_SUBTEX_GALLERY_INSTRUMENTS;
  // Each template shows the picture its row names; a row naming none is listed with no picture,
  // still chosen by its caption.
  if (m_vspGalleryEntries[QV_GALLERY_TEMPLATES].empty())
    for (unsigned zi = 0; zi < QV_SLIDETEMPLATE_COUNT; ++zi) {
      // No template is skipped, so in this gallery an entry's position equals its template's
      // value.
      const qvSlideTemplate eTemplate = static_cast<qvSlideTemplate>(zi);
      // Starting at -1 makes a frame that the call leaves unset count as no picture.
      int ziFrame = -1;
      qvGLSubTexture ePicture = QvGenericUtils::Get_eTemplatePicture(eTemplate, &ziFrame);
      // The negative frame is raised to 0 when the entry is made, as -1 cast to unsigned would
      // become a huge frame number.
      if (ziFrame < 0) ePicture = QV_SUBTEX_NONE;
      Add_spGalleryEntry(QV_GALLERY_TEMPLATES,
                         boost::shared_ptr<QvGalleryEntry>(new QvGalleryEntry(
                             QV_GALLERY_TEMPLATES, zi, eTemplate, 0, ePicture, static_cast<unsigned>(std::max(ziFrame, 0)))));
    }
  for (const qvModelGallery& g : Get_vModelGalleries()) {
    // A gallery that has entries is left alone, so repeated calls add no duplicates. To rebuild
    // one, clear it with Clear_spGalleryEntry and call this again.
    if (!m_vspGalleryEntries[g.eGallery].empty()) continue;
    const QvInstrumentKind& kind = QvInstrumentKind::Of(g.eInstrument);
    for (unsigned m = 0; m < kind.nModels; ++m) {
      const int ziPicture = kind.pModels[m].ziPicture;
      // A model without a picture gets no entry, so positions and model numbers can drift apart.
      // If model 1 of three has none, model 2 stands at position 1. Code that has a model number
      // must search the entries by m_eModel rather than index with it.
      if (ziPicture < 0) continue;
      const unsigned zi = static_cast<unsigned>(m_vspGalleryEntries[g.eGallery].size());
      Add_spGalleryEntry(g.eGallery, boost::shared_ptr<QvGalleryEntry>(new QvGalleryEntry(
                                         g.eGallery, zi, QV_SLIDETEMPLATE_TITLE_GUITAR, m, kModelElement,
                                         static_cast<unsigned>(ziPicture))));
    }
  }
}

unsigned QvControllerSPanel::Get_nGalleryEntries(qvGallery eGallery) const {
  return eGallery >= 0 && eGallery < QV_GALLERY_COUNT ? static_cast<unsigned>(m_vspGalleryEntries[eGallery].size()) : 0;
}

boost::shared_ptr<QvGalleryEntry> QvControllerSPanel::Get_spGalleryEntry(qvGallery eGallery, unsigned zi) const {
  // Get_nGalleryEntries answers 0 for a gallery outside the enumeration, so this one test guards
  // both the gallery and the position.
  if (zi >= Get_nGalleryEntries(eGallery)) return {};
  return m_vspGalleryEntries[eGallery][zi];
}

// The gallery's choice in m_ziSel is kept. While it points past the entries, the lookups find no
// entry and answer their defaults.
void QvControllerSPanel::Clear_spGalleryEntry(qvGallery eGallery) {
  if (eGallery >= 0 && eGallery < QV_GALLERY_COUNT) m_vspGalleryEntries[eGallery].clear();
}

// The entry goes to the end as it is. Its m_ziIndex is not set here, so the caller gives it the
// gallery's size before the call, as Init_GalleryEntries does for models.
void QvControllerSPanel::Add_spGalleryEntry(qvGallery eGallery, const boost::shared_ptr<QvGalleryEntry>& spEntry) {
  if (eGallery >= 0 && eGallery < QV_GALLERY_COUNT) m_vspGalleryEntries[eGallery].push_back(spEntry);
}

// The table is built once. The gallery and the change flag are both counted up from the
// keyboard's, so both enumerations must list the slide instruments in the order of qvInstrument.
const std::vector<QvControllerSPanel::qvModelGallery>& QvControllerSPanel::Get_vModelGalleries() {
  static const std::vector<qvModelGallery> s_vGalleries = [] {
    std::vector<qvModelGallery> v;
    for (int e = 0; e < QV_INSTRUMENT_COUNT; ++e) {
      if (!QvInstrumentKind::Get_bSlideInstrument(static_cast<qvInstrument>(e))) continue;
      // Instruments passed over do not count. The second slide instrument found has n = 1 and gets
      // gallery 2, QV_GALLERY_GUITAR, and the flag one after the keyboard's.
      const int n = static_cast<int>(v.size());
      assert(QV_GALLERY_KEYBOARD + n < QV_GALLERY_COUNT && "a slide instrument without a model gallery");
      v.push_back({static_cast<qvGallery>(QV_GALLERY_KEYBOARD + n), static_cast<qvInstrument>(e),
                   static_cast<qvItemChange>(QV_ITEMCHANGE_SPANEL_INSTR_KEYBOARD + n)});
    }
    return v;
  }();
  return s_vGalleries;
}

// The answer is a model gallery for any input, which lets Get_eSelectedInstrModel and
// Set_eSelectedInstrGallery index their arrays with it unchecked.
qvGallery QvControllerSPanel::Get_eInstrument_To_eGallery(qvInstrument eInstrument) {
  for (const qvModelGallery& g : Get_vModelGalleries())
    if (g.eInstrument == eInstrument) return g.eGallery;
  return QV_GALLERY_GUITAR;
}

qvGallery QvControllerSPanel::Get_eGallery_INSTR(qvSlideTemplate eTemplate) {
  if (eTemplate < 0 || eTemplate >= QV_SLIDETEMPLATE_COUNT) return QV_GALLERY_GUITAR;
  return Get_eInstrument_To_eGallery(QvGenericUtils::Get_eSlideTemplate_To_eInstrument(eTemplate));
}

// The choice is stored as a position and turned into a template through its entry. With the
// gallery empty or the position past its end, the guitar's title template is answered.
qvSlideTemplate QvControllerSPanel::Get_eSlideTemplate() const {
  const boost::shared_ptr<QvGalleryEntry> spEntry =
      Get_spGalleryEntry(QV_GALLERY_TEMPLATES, QvGalleryEntry::m_ziSel[QV_GALLERY_TEMPLATES]);
  return spEntry ? spEntry->m_eSlideTemplate : QV_SLIDETEMPLATE_TITLE_GUITAR;
}

// Only the choice moves; the template's change flag is left to the caller to recompute.
bool QvControllerSPanel::Set_eSlideTemplate(qvSlideTemplate eTemplate) {
  const std::vector<boost::shared_ptr<QvGalleryEntry>>& vspEntries = m_vspGalleryEntries[QV_GALLERY_TEMPLATES];
  for (unsigned zi = 0; zi < vspEntries.size(); ++zi)
    if (vspEntries[zi] && vspEntries[zi]->m_eSlideTemplate == eTemplate) {
      QvGalleryEntry::m_ziSel[QV_GALLERY_TEMPLATES] = zi;
      return true;
    }
  return false;
}

// The chosen position is translated to a model number through its entry, as the two may differ.
// Without an entry there, model 0 is answered.
unsigned QvControllerSPanel::Get_eSelectedInstrModel(qvInstrument eInstrument) const {
  const qvGallery eGallery = Get_eInstrument_To_eGallery(eInstrument);
  const boost::shared_ptr<QvGalleryEntry> spEntry = Get_spGalleryEntry(eGallery, QvGalleryEntry::m_ziSel[eGallery]);
  return spEntry ? spEntry->m_eModel : 0;
}

// The search compares model numbers, since the gallery lists only models with a picture. A model
// it does not list leaves the former choice in place.
void QvControllerSPanel::Set_eSelectedInstrGallery(qvInstrument eInstrument, unsigned eModel) {
  const qvGallery eGallery = Get_eInstrument_To_eGallery(eInstrument);
  const std::vector<boost::shared_ptr<QvGalleryEntry>>& vspEntries = m_vspGalleryEntries[eGallery];
  for (unsigned zi = 0; zi < vspEntries.size(); ++zi)
    if (vspEntries[zi] && vspEntries[zi]->m_eModel == eModel) {
      QvGalleryEntry::m_ziSel[eGallery] = zi;
      return;
    }
}

qvGallery QvControllerSPanel::Get_eSelectedInstrGallery() const { return Get_eGallery_INSTR(Get_eSlideTemplate()); }

qvInstrument QvControllerSPanel::Get_eSlideTemplateInstrument() const {
  return QvGenericUtils::Get_eSlideTemplate_To_eInstrument(Get_eSlideTemplate());
}

// The instrument is the chosen template's, so a model changed in another instrument's gallery does
// not count here.
bool QvControllerSPanel::Get_bActiveInstrumentChanged() {
  const qvInstrument eInstrument = Get_eSlideTemplateInstrument();
  for (const qvModelGallery& g : Get_vModelGalleries())
    if (g.eInstrument == eInstrument) return Get_bChanged(g.eChange);
  return Get_bChanged(QV_ITEMCHANGE_SPANEL_INSTR_KEYBOARD);
}

int QvControllerSPanel::Get_eSelectedInstrStaffTab() const {
  const qvInstrument eInstrument = Get_eSlideTemplateInstrument();
  return QvGeoUtils::Get_eInstrumentModel_To_eStaffTab(eInstrument, Get_eSelectedInstrModel(eInstrument));
}

void QvControllerSPanel::Set_nBpm(unsigned nBpm) {
  if (nBpm == m_nBpm) return;
  m_nBpm = nBpm;
  // The flag is compared with the slide, not with the last tempo. With the slide at 120, choosing
  // 130 raises it and going back to 120 lowers it. Without a slide the flag stays as it was.
  if (m_spSlide) Set_bChanged(QV_ITEMCHANGE_SPANEL_BPM, m_spSlide->Get_nBpm() != nBpm);
}

void QvControllerSPanel::Assert_eActiveSlideView(qvActiveSlideView eView) {
  if (m_eActiveSlideView == eView) return;
  // The view control set of box 9 reads this as its draw mode (its scroll record follows it).
  m_eActiveSlideView = eView != 0 ? QV_ACTIVESLIDEVIEW_MODELS : QV_ACTIVESLIDEVIEW_TEMPLATES;
}

// The entry is read from the slide at each call, so it follows the slide's present state and not
// the entries held in m_spSPanelMediaEntry.
boost::shared_ptr<QvMediaEntry> QvControllerSPanel::Get_spImage_MediaEntry(qvSPanelPath ePath) const {
  if (!m_spSlide) return {};
  return m_spSlide->Get_spSlideMediaEntry(Get_eSlideMedia(ePath));
}

// A slot is taken when either the slide or the panel fills it. With a picture on the slide in 01
// and a path here in 02, the answer is 03. Slot 04 is answered without a test, so it may be
// occupied.
qvSPanelPath QvControllerSPanel::Get_eNextImageSPanelPath() const {
  for (const qvSPanelPath ePath : {QV_SPANELPATH_IMAGE01, QV_SPANELPATH_IMAGE02, QV_SPANELPATH_IMAGE03})
    if (!Get_spImage_MediaEntry(ePath) && m_wfsSPanelPath[ePath].empty()) return ePath;
  return QV_SPANELPATH_IMAGE04;
}

// Once 01 to 03 are taken, each further picture replaces the path in 04. The change flag is not
// recomputed here.
bool QvControllerSPanel::Add_wfsImagePath(const boost::filesystem::path& wfsPath) {
  m_wfsSPanelPath[Get_eNextImageSPanelPath()] = wfsPath;
  return true;
}

// ---- Dropped files ----

namespace {

// The slot a dropped file of a media kind goes to (a picture's is worked out by the panel), and
// the words that say what that slot holds.
struct qvDropSlot {
  qvMedia eMedia;
  qvSPanelPath ePath;
  // The words finish the refusal in Take_wfsDropped, after the held file's name and before a full
  // stop, so they begin with "as" and carry no punctuation at their end.
  const wchar_t* wszAs;
};
// The picture row's path is not used, as the panel works out the slot. Its words still fit: slots
// 01 to 03 are given only while they hold no path, so a picture can be refused only at 04.
const qvDropSlot s_aDropSlots[] = {
    {QV_MEDIA_MOVIE, QV_SPANELPATH_REFMEDIA, L"as the slide's reference movie or audio"},
    {QV_MEDIA_AUDIO, QV_SPANELPATH_REFMEDIA, L"as the slide's reference movie or audio"},
    {QV_MEDIA_NOTATION, QV_SPANELPATH_NOTATION, L"as the slide's score or tab"},
    {QV_MEDIA_IMAGE, QV_SPANELPATH_IMAGE04, L"as the last of the slide's four pictures"},
    {QV_MEDIA_MIDI, QV_SPANELPATH_MIDI, L"as the slide's MIDI file"}};

}  // namespace

bool QvControllerSPanel::Take_wfsDropped(qvMedia eMedia, const boost::filesystem::path& wfsPath,
                                         std::wstring& wszWhy) {
  const auto itSlot = std::find_if(std::begin(s_aDropSlots), std::end(s_aDropSlots),
                                   [eMedia](const qvDropSlot& slot) { return slot.eMedia == eMedia; });
  if (itSlot == std::end(s_aDropSlots)) {
    wszWhy = L"the set-up panel holds no file of its kind";
    return false;
  }
  // The target slide is taken anew first, because the search for a free picture slot and the
  // slide's own file below both read m_spSlide.
  m_spSlide = QvLibrary::Get_spTargetSlide();
  const qvSPanelPath ePath = eMedia == QV_MEDIA_IMAGE ? Get_eNextImageSPanelPath() : itSlot->ePath;
  const boost::filesystem::path& wfsHeld = m_wfsSPanelPath[ePath];
  // Paths are compared by their native text, so two spellings of the same file count as different.
  // For a file already held, no flag is recomputed and nothing is redrawn.
  if (wfsHeld.native() == wfsPath.native()) return true;
  // The slide's own file of the slot is replaced, as the slot's button replaces it; a file picked
  // while the panel shows is the user's choice, which a later drop does not overturn unseen.
  const boost::filesystem::path wfsSlides =
      m_spSlide ? m_spSlide->Get_wfsSlideMediaPath(static_cast<qvSlideMedia>(Get_eSlideMedia(ePath)), true)
                : boost::filesystem::path();
  // A drop may fill an empty slot, or replace the slide's present file or the file the slide had
  // when the panel showed. The last case matters after a save that moved the slide's files: the
  // panel still holds the old path, which no longer equals the slide's. Any other path was picked
  // in the panel and is kept.
  if (!wfsHeld.empty() && wfsHeld.native() != wfsSlides.native() && wfsHeld.native() != m_wfsFromSlide[ePath].native()) {
    wszWhy = L"the set-up panel already holds \"" + QvWidePath(QvStdPath(wfsHeld).filename()) + L"\" " + itSlot->wszAs +
             L". Choose or Cancel the set-up first, or pick the file with the panel's own button.";
    return false;
  }
  // The path is stored before its flag is recomputed, as the flag weighs the panel's choice
  // against the slide. The false keeps a drop from changing the preferences for new slides.
  m_wfsSPanelPath[ePath] = wfsPath;
  UpdateChangedFlag(Get_eItemChange(ePath), false);
  // Only the reference media bears on the template, which is either of the movie or of the audio
  // kind.
  if (ePath == QV_SPANELPATH_REFMEDIA) FollowMediaTemplate(wfsPath);
  const boost::shared_ptr<QvLibraryHost> spLibraryHost = QvLibraryHost::Get_spLibraryHost();
  spLibraryHost->UpdateFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spLibraryHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
  return true;
}


// ---- The lesson's folder ----

void QvControllerSPanel::Follow_wfsProjectSaved(const boost::filesystem::path& wfsBefore,
                                                const boost::filesystem::path& wfsProject) {
  // This is a reference to the slot itself, so the assignment below changes the panel's project
  // path.
  boost::filesystem::path& wfsHeld = m_wfsSPanelPath[QV_SPANELPATH_PROJECT];
  // An empty path or a bare file name has no root directory and names no saved place, so it is
  // ignored, as is a path the panel already shows.
  if (!QvStdPath(wfsProject).has_root_directory() || wfsHeld.native() == wfsProject.native()) return;
  // With the lesson at /a before the save, a panel holding /a or nothing follows to the new path,
  // while one holding /c keeps it as the user's own pick.
  if (!wfsHeld.empty() && wfsHeld.native() != wfsBefore.native()) return;
  wfsHeld = wfsProject;
  // The new path must be in place before this, so that the flag is worked out from the folder
  // saved to.
  UpdateChangedFlag(QV_ITEMCHANGE_SPANEL_PROJECT, false);
  const boost::shared_ptr<QvLibraryHost> spLibraryHost = QvLibraryHost::Get_spLibraryHost();
  spLibraryHost->UpdateFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spLibraryHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

// ---- State text ----

std::wstring QvControllerSPanel::Get_wszPanelState() const {
  // Both branches are made wstring, as the conditional needs one common type.
  std::wstring wsz = L"Setup Slide = " + (m_spSlide ? m_spSlide->Get_wszName() : std::wstring(L"Nil")) + L"\n";
  wsz += L"ItemChanges \n";
  // The loop runs over every value from the project's flag to the tempo's, both included, so the
  // change kinds between them are listed in the enumeration's order.
  for (int c = QV_ITEMCHANGE_SPANEL_PROJECT; c <= QV_ITEMCHANGE_SPANEL_BPM; ++c)
    wsz += L"    " + QvGenericUtils::Get_wszItemChange(static_cast<qvItemChange>(c)) + L"\t= " +
           (m_bChanged[static_cast<size_t>(c)] ? L"Yes" : L"No") + L"\n";
  wsz += L"SPanelPaths \n";
  // Only file names are written, not folders; a slot without a path shows nothing after its equals
  // sign.
  for (int p = 0; p < QV_SPANELPATH_COUNT; ++p)
    wsz += L"    " + Get_wszSPanelPath(static_cast<qvSPanelPath>(p)) + L"\t= " +
           QvWidePath(QvStdPath(m_wfsSPanelPath[p]).filename()) + L", \tMEntry: " + (m_spSPanelMediaEntry[p] ? L"Yes" : L"Nil") +
           L"\n";
  // What the score row reads, beside the paths it reads from.
  wsz += L"Score Row\t= " + Get_wszScoreText() + L"\n";
  // Each gallery: its scroll of its range in whole pixels and the position of its choice.
  for (const qvActiveSlideView eView : {QV_ACTIVESLIDEVIEW_TEMPLATES, QV_ACTIVESLIDEVIEW_MODELS}) {
    // The models' line reports the gallery of the chosen template's instrument, so it can speak of
    // another gallery after the template changes.
    const qvGallery eGallery = eView == QV_ACTIVESLIDEVIEW_TEMPLATES ? QV_GALLERY_TEMPLATES : Get_eSelectedInstrGallery();
    // The wstring around the conditional is needed, since two plain literals cannot be joined with
    // +. A line may read "Gallery Models = scroll 40 of 300, chosen 2, active", where the choice
    // is the entry's position and not its model number.
    wsz += std::wstring(eView == QV_ACTIVESLIDEVIEW_TEMPLATES ? L"Gallery Templates" : L"Gallery Models") + L"\t= scroll " +
           std::to_wstring(std::lround(Get_fGalleryScroll(eView))) + L" of " +
           std::to_wstring(std::lround(Get_fGalleryScrollRange(eView))) + L", chosen " +
           std::to_wstring(QvGalleryEntry::m_ziSel[eGallery]) + (m_eActiveSlideView == eView ? L", active" : L"") + L"\n";
  }
  wsz += L"Redirects \n";
  // Redirects are listed by media kind, unlike the paths above, which are listed by slot.
  for (int m = 0; m < QV_MEDIA_COUNT; ++m)
    wsz += L"    " + QvGenericUtils::Get_wszMedia(static_cast<qvMedia>(m)) + L"\t= " +
           QvWidePath(QvStdPath(m_wfsRedirect[m]).filename()) + L"\n";
  return wsz;
}

// The slide element of the native XML files, the root of a slide file: the slide's playback, grid,
// metronome and instrument settings, its media references, section rows and text-element flags,
// then its programs, sections, tracks, canvas and exercise steps as child elements.
//
// Sections:
// ---- Names ----
// ---- Writing ----
// ---- Reading ----

#include <array>

#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_XML_BLOCKS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_ENUMS.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_TEXTSCRIPT.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"

namespace xv = QvXmlValue;
using QvXmlBlock::qvXmlAttribute;
using QvXmlBlock::Read_EnumNumber;
using QvXmlBlock::Store;
using QvXmlBlock::Write_Child;

namespace {

// ---- Names ----

// The text-element flags the files carry per filter: ten of the slide's, then four always false.
constexpr unsigned kTextElementFlagsInFile = 14;
// The position in this array is the axis number handed to Get_fHandSize and Set_fHandSize. Writer
// and reader both take their names from here, so reordering the entries would swap the axes of
// existing files.
const char* const kAxes[3] = {"handsize_x", "handsize_y", "handsize_z"};

// Every filter other than the technical one gets the normal name. Read_SlideLists makes the
// reverse choice with its own copies of these two names, so a change here must be made there too.
const char* Get_szTextElementsName(qvTextFilter eFilter) {
  return eFilter == QV_TEXTFILTER_TECHNICAL ? "textelementstechnical" : "textelementsnormal";
}

// The slide's plain settings: a name and the field, integers and flags (any case) as they stand.
struct qvSlideInt {
  const char* szName;
  // Pointers to QvSlide members, called as (slide.*pfn)(...). One row therefore serves both
  // directions: the writer calls the getter, the reader the setter, and the two cannot drift apart
  // in name.
  int (QvSlide::*pfnGet)() const;
  void (QvSlide::*pfnSet)(int);
};
struct qvSlideFlag {
  const char* szName;
  bool (QvSlide::*pfnGet)() const;
  void (QvSlide::*pfnSet)(bool);
};
// Row order is the order in which the attributes are written. Read_SlideSettings reads this table
// with bAnyCase set, while kInstrFlags goes through the plain Read_Flag.
const qvSlideFlag kPlayFlags[] = {{"play_sections", &QvSlide::Get_bPlaySections, &QvSlide::Set_bPlaySections},
                                  {"play_notation", &QvSlide::Get_bPlayNotation, &QvSlide::Set_bPlayNotation},
                                  {"grid", &QvSlide::Get_bGrid, &QvSlide::Set_bGrid},
                                  {"snap", &QvSlide::Get_bSnap, &QvSlide::Set_bSnap}};
// Integers in these tables have no range test on reading: whatever Read_Integer accepts goes
// straight to the setter. A setting that needs bounds belongs in Read_SlideSettings with its own
// branch, as countoffbars has.
const qvSlideInt kPageInts[] = {{"snapshot_page", &QvSlide::Get_iSnapshotPage, &QvSlide::Set_iSnapshotPage},
                                {"exstep_texalign", &QvSlide::Get_iExStepTextAlign, &QvSlide::Set_iExStepTextAlign}};
const qvSlideInt kMetroInts[] = {{"metropercussion", &QvSlide::Get_nMetroPercussion, &QvSlide::Set_nMetroPercussion},
                                 {"metroaccent", &QvSlide::Get_nMetroAccent, &QvSlide::Set_nMetroAccent}};
const qvSlideInt kTrackInts[] = {{"transition", &QvSlide::Get_iTransition, &QvSlide::Set_iTransition},
                                 {"geotracksize", &QvSlide::Get_nGeoTrackSize, &QvSlide::Set_nGeoTrackSize}};
const qvSlideFlag kInstrFlags[] = {{"matchheadstock", &QvSlide::Get_bMatchHeadstock, &QvSlide::Set_bMatchHeadstock},
                                   {"matchneck", &QvSlide::Get_bMatchNeck, &QvSlide::Set_bMatchNeck},
                                   {"pickguard", &QvSlide::Get_bPickguard, &QvSlide::Set_bPickguard}};

// The table comes in as a reference to an array, so N is deduced and a new row needs no count
// changed. A pointer parameter would lose the length and the range-for would not compile.
template <std::size_t N>
void Write_Ints(QvSlide& slide, const qvSlideInt (&table)[N], QvXmlOut* pElement) {
  for (const qvSlideInt& f : table) xv::Write_Integer(pElement, f.szName, (slide.*f.pfnGet)());
}

template <std::size_t N>
void Write_Flags(QvSlide& slide, const qvSlideFlag (&table)[N], QvXmlOut* pElement) {
  for (const qvSlideFlag& f : table) xv::Write_Flag(pElement, f.szName, (slide.*f.pfnGet)());
}

// ---- Writing ----

void Write_TextElements(QvSlide& slide, qvTextFilter eFilter, QvXmlOut* pElement) {
  // The list has the file's length rather than the slide's, and the entries the loop does not
  // reach stay false. QvSlide::m_nTextElementFlags must not exceed kTextElementFlagsInFile, since
  // the loop indexes vb without a check.
  std::vector<bool> vb(kTextElementFlagsInFile, false);
  for (unsigned zi = 0; zi < QvSlide::m_nTextElementFlags; ++zi)
    vb[zi] = slide.Get_bTextElementFlag(eFilter, static_cast<qvTextElement>(zi));
  xv::Write_Text(pElement, Get_szTextElementsName(eFilter), QvGenericUtils::Get_wszBoolArray(vb));
}

// The uuid of each slide-media kind's entry, or the reference a file gave while it is unresolved.
void Write_SlideMedia(QvSlide& slide, QvXmlOut* pElement) {
  for (int zi = 0; zi < QV_SLIDEMEDIA_COUNT; ++zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry = slide.Get_spSlideMediaEntry(zi);
    // A resolved entry wins over the text kept from the file. The kept text is used only while
    // there is no entry, so saving a slide whose media was not found does not lose the reference.
    // A kind with neither writes no attribute at all.
    const std::wstring wszRef = spEntry ? spEntry->Get_wszUuid() : slide.m_awszSlideMedia_ForIO[zi];
    if (!wszRef.empty()) xv::Write_Text(pElement, QvSlide::Get_szRefSlideMedia_ForIO(zi), wszRef);
  }
}

// Writes the attributes that Read_SlideSettings takes back, plus viewstates and framelayers, which
// Read_SlideLists reads. A setting added here needs its counterpart in one of those two.
void Write_SlideSettings(QvSlide& slide, QvXmlOut* pElement) {
  xv::Write_Integer(pElement, "slide_type", slide.Get_eSlide());
  xv::Write_Integer(pElement, "key", slide.Get_eKey());
  xv::Write_Integer(pElement, "bpm", static_cast<int>(slide.Get_nBpm()));
  Write_Flags(slide, kPlayFlags, pElement);
  xv::Write_Integer(pElement, "snapresolution", slide.Get_eSnapResolution());
  Write_Ints(slide, kPageInts, pElement);
  xv::Write_Integer(pElement, "preset", slide.Get_eMusicPreset());
  xv::Write_Flag(pElement, "metronome", slide.Get_bMetronome());
  Write_Ints(slide, kMetroInts, pElement);
  xv::Write_Flag(pElement, "countoff", slide.m_bCountOff);
  xv::Write_Integer(pElement, "countoffbars", static_cast<int>(slide.m_nCountOffBars));
  xv::Write_Integer(pElement, "changename", slide.Get_iChangeName());
  const boost::shared_ptr<QvTextScript> spScript = slide.Get_spTextScript();
  // Without a text script the attribute is still written, as 0. The reader ignores it when the
  // slide it fills has no script either.
  xv::Write_Integer(pElement, "textfilter", spScript ? spScript->Get_eTextFilter() : 0);
  // The reference track index is a temporary value, so it is brought up to date just before it is
  // written. Without this call the file could get an index from before the last change to the
  // tracks.
  slide.Update_ziTempReferenceTrack();
  xv::Write_Integer(pElement, "mastertrack", slide.Get_ziTempReferenceTrack());
  xv::Write_Text(pElement, "viewstates", QvGenericUtils::Get_wszFloatVector(slide.m_vfViewStates));
  xv::Write_Text(pElement, "framelayers", QvGenericUtils::Get_wszBoolArray(
                                              std::vector<bool>(slide.m_abFrameLayers.begin(), slide.m_abFrameLayers.end())));
  xv::Write_Integer(pElement, "moviepreview", slide.Get_eMoviePreview());
  Write_Ints(slide, kTrackInts, pElement);
  xv::Write_Integer(pElement, "numbercolor", slide.Get_eSlideNumberColor());
}

// Counterpart of Read_SlideInstrument. Enumerations are written as their numbers, so the numeric
// values of these enumerators are part of the file format and new ones belong at the end.
void Write_SlideInstrument(QvSlide& slide, QvXmlOut* pElement) {
  xv::Write_Integer(pElement, "instrument", slide.Get_eInstrument());
  xv::Write_Integer(pElement, "instrmodel", static_cast<int>(slide.Get_ziInstrModel()));
  xv::Write_Integer(pElement, "dexterity", slide.Get_eDexterity());
  xv::Write_Integer(pElement, "scheme", slide.Get_eStringedScheme());
  xv::Write_Integer(pElement, "finish", slide.Get_eStringedFinish());
  xv::Write_Integer(pElement, "hardware", slide.Get_eStringedHardware());
  xv::Write_Text(pElement, "color", QvGenericUtils::Get_wszColor(slide.Get_kColor(QV_PATHPART_FILL)));
  Write_Flags(slide, kInstrFlags, pElement);
  xv::Write_Integer(pElement, "gender", slide.Get_eErgoGender());
  for (unsigned zi = 0; zi < 3; ++zi) xv::Write_Float(pElement, kAxes[zi], slide.Get_fHandSize(zi));
  xv::Write_Integer(pElement, "instrtex", slide.Get_eSlideUserTex());
}

}  // namespace

namespace QvXmlBlock {

void Write_SLIDE(QvUIFileIO& io, const boost::shared_ptr<QvSlide>& spSlide, QvXmlOut* pElement, int iDepth) {
  // Set before any child is written, so that code writing the children can find the slide they
  // belong to. It is a static shared by all writers, and this function does not clear it on
  // return.
  QvUIFileIO::s_spParentSlide = spSlide;
  QvSlide& slide = *spSlide;
  Write_SlideSettings(slide, pElement);
  Write_SlideInstrument(slide, pElement);
  Write_SlideMedia(slide, pElement);
  // The position in the list is the qvSectionTrack value: the flag at position 2 belongs to the
  // row with value 2. Inserting an enumerator in the middle would shift the rows of files already
  // saved.
  std::vector<bool> vbRows(QV_SECTIONTRACK_COUNT, false);
  for (int zi = 0; zi < QV_SECTIONTRACK_COUNT; ++zi) vbRows[zi] = slide.Get_bRowOn(static_cast<qvSectionTrack>(zi));
  xv::Write_Text(pElement, "gentracks", QvGenericUtils::Get_wszBoolArray(vbRows));
  Write_TextElements(slide, QV_TEXTFILTER_TECHNICAL, pElement);
  Write_TextElements(slide, QV_TEXTFILTER_NORMAL, pElement);
  // The attribute names come from the same QvUIFileIO array that Read_SLIDE compares against, one
  // for each of the three row instruments.
  for (int i = 0; i < 3; ++i) xv::Write_Integer(pElement, QvUIFileIO::s_szMelodyInstruments[i], slide.m_aeRowInstruments[i]);

  // Children: programs, sections by their kind's name, tracks, the canvas, exercise steps.
  for (unsigned zi = 0; zi < slide.Get_nPrograms(); ++zi)
    Write_Child(io, slide.Get_spProgram(static_cast<int>(zi)), "program", pElement, iDepth);
  // The list holds plain items, so each is cast first, and one that is not a section is passed
  // over without an element.
  for (const boost::shared_ptr<QvItem>& spItem : *slide.Get_pvspItems(QV_SLIDEROOT_SECTION)) {
    const boost::shared_ptr<QvSection> spSection = boost::dynamic_pointer_cast<QvSection>(spItem);
    if (!spSection) continue;
    // The element name is derived from the section's kind: its display name in lower case, encoded
    // as UTF-8. Changing what Get_wszSection returns for a kind therefore changes the element name
    // in the files.
    Write_Child(io, spSection, QvUtf8::Encode(xv::Lowered(QvMusicUtils::Get_wszSection(spSection->Get_eSection(), false))),
                pElement, iDepth);
  }
  for (const boost::shared_ptr<QvItem>& spTrack : *slide.Get_pvspItems(QV_SLIDEROOT_TRACK))
    Write_Child(io, spTrack, "track", pElement, iDepth);
  for (const boost::shared_ptr<QvItem>& spCanvas : *slide.Get_pvspItems(QV_SLIDEROOT_SLIDECANVAS))
    Write_Child(io, spCanvas, "moviecanvas", pElement, iDepth);
  for (const boost::shared_ptr<QvItem>& spStep : *slide.Get_pvspItems(QV_SLIDEROOT_EXERCISE))
    Write_Child(io, spStep, "exstep", pElement, iDepth);
}

}  // namespace QvXmlBlock

// ---- Reading ----

namespace {

// The result says whether the name was in the table, not whether the value was good. A known name
// with an unreadable number returns true and leaves the setting as it was, so no later reader
// tries the attribute.
template <std::size_t N>
bool Read_Ints(QvSlide& slide, const qvSlideInt (&table)[N], const qvXmlAttribute& a) {
  int i = 0;
  for (const qvSlideInt& f : table) {
    if (!a.Is(f.szName)) continue;
    if (xv::Read_Integer(a.szValue, &i)) (slide.*f.pfnSet)(i);
    return true;
  }
  return false;
}

// Same contract as Read_Ints, true for a known name. bAnyCase selects the parser for the whole
// table, so flags with different needs have to sit in different tables.
template <std::size_t N>
bool Read_Flags(QvSlide& slide, const qvSlideFlag (&table)[N], const qvXmlAttribute& a, bool bAnyCase) {
  for (const qvSlideFlag& f : table) {
    if (!a.Is(f.szName)) continue;
    (slide.*f.pfnSet)(bAnyCase ? xv::Read_FlagAnyCase(a.szValue) : xv::Read_Flag(a.szValue));
    return true;
  }
  return false;
}

// A flag list of fixed length: a shorter text leaves the rest at the starting value, a longer one
// leaves the whole list at it.
std::vector<bool> Read_FlagList(const qvXmlAttribute& a, std::size_t nFlags, bool bStart) {
  std::vector<bool> vb(nFlags, bStart);
  // The assign puts back the starting value throughout when the text is refused, whatever
  // Get_BoolArray had already put into the list. The result has nFlags entries then, so callers
  // can index up to that count.
  if (!QvGenericUtils::Get_BoolArray(a.wszValue().c_str(), vb)) vb.assign(nFlags, bStart);
  return vb;
}

// E appears only inside the body and must be named by the caller, while S is deduced from the
// lambda. nCount is one past the last value allowed, which is why enumerations without a count
// enumerator are passed as their last value + 1.
template <class E, class S>
bool Read_Enum(const qvXmlAttribute& a, const char* szName, int nCount, S set) {
  if (!a.Is(szName)) return false;
  E e = static_cast<E>(0);
  // The zero in e is only a placeholder: the setter runs only after a successful read. A refused
  // number still returns true, because the name was recognised.
  if (Read_EnumNumber(a, nCount, &e)) set(e);
  return true;
}

bool Read_SlideMedia(QvSlide& slide, const qvXmlAttribute& a) {
  // The temporary string supplies a null-terminated name for the lookup and lives until the end of
  // this statement. A negative result means the name is no media reference, and the attribute is
  // left to the next reader.
  const int eKind = QvSlide::Get_eRefSlideMedia_ForIO(std::string(a.szName).c_str());
  if (eKind < 0) return false;
  // Only the reference text is kept here; no media entry is looked up. Write_SlideMedia falls back
  // on this text for as long as the slide has no entry of that kind.
  slide.m_awszSlideMedia_ForIO[eKind] = a.wszValue();
  return true;
}

bool Read_SlideLists(QvSlide& slide, const qvXmlAttribute& a) {
  if (a.Is("gentracks")) {
    // Rows missing from a shorter text count as off, not as unchanged. With a text of two flags,
    // rows 0 and 1 take them and every later row that was on is switched off.
    const std::vector<bool> vb = Read_FlagList(a, QV_SECTIONTRACK_COUNT, false);
    for (int zi = 0; zi < QV_SECTIONTRACK_COUNT; ++zi) {
      // Rows that already match are skipped, so reading a list equal to the slide's state does not
      // mark it modified from here.
      if (slide.Get_bRowOn(static_cast<qvSectionTrack>(zi)) == vb[zi]) continue;
      slide.Set_bRowOn(static_cast<qvSectionTrack>(zi), vb[zi]);
      slide.Set_bModified(true);
    }
  } else if (a.Is("textelementstechnical") || a.Is("textelementsnormal")) {
    const qvTextFilter eFilter = a.Is("textelementstechnical") ? QV_TEXTFILTER_TECHNICAL : QV_TEXTFILTER_NORMAL;
    // Read at the file's length of 14, though only the first m_nTextElementFlags entries are used.
    // Reading at the slide's own shorter length would make the full list too long, and it would be
    // dropped as a whole.
    const std::vector<bool> vb = Read_FlagList(a, kTextElementFlagsInFile, false);
    for (unsigned zi = 0; zi < QvSlide::m_nTextElementFlags; ++zi)
      slide.Set_bTextElementFlag(eFilter, static_cast<qvTextElement>(zi), vb[zi]);
  } else if (a.Is("viewstates")) {
    // Parsed into a local list first, so a text that cannot be read leaves the slide's view states
    // untouched.
    std::vector<float> vf;
    if (QvXmlBlock::Read_FloatList(a, &vf)) slide.m_vfViewStates = vf;
  } else if (a.Is("framelayers")) {
    // Frame layers start at true, unlike the other lists here: a layer the text does not mention
    // is shown, and a list that is refused turns all of them on.
    const std::vector<bool> vb = Read_FlagList(a, QvSlide::m_nFrameLayers, true);
    for (int zi = 0; zi < QvSlide::m_nFrameLayers; ++zi) Store(slide, slide.m_abFrameLayers[zi], static_cast<bool>(vb[zi]));
  } else {
    return false;
  }
  return true;
}

bool Read_SlideInstrument(QvSlide& slide, const qvXmlAttribute& a) {
  int i = 0;
  float f = 0.0f;
  for (unsigned zi = 0; zi < 3; ++zi)
    if (a.Is(kAxes[zi])) {
      if (QvXmlBlock::Read_Single(a, &f)) slide.Set_fHandSize(zi, f);
      return true;
    }
  if (Read_Flags(slide, kInstrFlags, a, false)) return true;
  if (a.Is("instrument")) {
    qvInstrument e = slide.Get_eInstrument();
    if (Read_EnumNumber(a, QV_INSTRUMENT_COUNT, &e)) slide.Set_eInstrument(e);
  } else if (a.Is("instrmodel")) {
    // The sign is tested before the cast. A -1 would otherwise turn into the largest unsigned
    // value and be taken as a model index.
    if (xv::Read_Integer(a.szValue, &i) && i >= 0) slide.Set_ziInstrModel(static_cast<unsigned>(i));
  } else if (a.Is("color")) {
    QvColorRgba k(0.0, 0.0, 0.0, 1.0);
    if (QvGenericUtils::Get_kColor(a.wszValue().c_str(), k)) slide.Set_kColor(QV_PATHPART_FILL, k);
  } else {
    // The chain stops at the first name that matches, even when its value was refused. When none
    // matches it yields false, and Read_SLIDE goes on to the lists and media references.
    return Read_Enum<qvDexterity>(a, "dexterity", QV_DEXTERITY_COUNT, [&](qvDexterity e) { slide.Set_eDexterity(e); }) ||
           Read_Enum<qvStringedScheme>(a, "scheme", QV_STRINGEDSCHEME_ACOUSTIC_DARK + 1,
                                       [&](qvStringedScheme e) { slide.Set_eStringedScheme(e); }) ||
           Read_Enum<qvStringedFinish>(a, "finish", QV_STRINGEDFINISH_SUNBURST + 1,
                                       [&](qvStringedFinish e) { slide.Set_eStringedFinish(e); }) ||
           Read_Enum<qvStringedHardware>(a, "hardware", QV_STRINGEDHARDWARE_BLACK + 1,
                                         [&](qvStringedHardware e) { slide.Set_eStringedHardware(e); }) ||
           Read_Enum<qvErgoGender>(a, "gender", QV_ERGOGENDER_FEMALE + 1, [&](qvErgoGender e) { slide.Set_eErgoGender(e); }) ||
           Read_Enum<qvSlideUserTex>(a, "instrtex", QV_SLIDEUSERTEX_COUNT, [&](qvSlideUserTex e) { slide.Set_eSlideUserTex(e); });
  }
  return true;
}

bool Read_SlideSettings(QvSlide& slide, const qvXmlAttribute& a) {
  int i = 0;
  if (Read_Flags(slide, kPlayFlags, a, true) || Read_Ints(slide, kPageInts, a) || Read_Ints(slide, kMetroInts, a) ||
      Read_Ints(slide, kTrackInts, a))
    return true;
  if (a.Is("slide_type")) {
    qvSlide e = slide.Get_eSlide();
    // The enumeration starts from the current value, and the slide is set and marked modified only
    // when the number is valid and different. The key and bpm branches follow the same rule.
    if (Read_EnumNumber(a, QV_SLIDE_COUNT, &e) && e != slide.Get_eSlide()) {
      slide.Set_eSlide(e);
      slide.Set_bModified(true);
    }
  } else if (a.Is("key")) {
    qvTonic e = slide.Get_eKey();
    if (Read_EnumNumber(a, QV_TONIC_COUNT, &e) && e != slide.Get_eKey()) {
      slide.Set_eKey(e);
      slide.Set_bModified(true);
    }
  } else if (a.Is("bpm")) {
    // The order of the tests matters: i is known to be non-negative before it is cast for the
    // comparison with the unsigned tempo. A file value of -5 is dropped and the old tempo stays.
    if (xv::Read_Integer(a.szValue, &i) && i >= 0 && static_cast<unsigned>(i) != slide.Get_nBpm()) {
      slide.Set_nBpm(static_cast<unsigned>(i));
      slide.Set_bModified(true);
    }
  } else if (a.Is("snapresolution")) {
    qvTimelineGrid e = slide.Get_eSnapResolution();
    if (Read_EnumNumber(a, QV_TIMELINEGRID_COUNT, &e)) slide.Set_eSnapResolution(e);
  } else if (a.Is("preset")) {
    qvMusicPreset e = slide.Get_eMusicPreset();
    if (Read_EnumNumber(a, QV_MUSICPRESET_COUNT, &e)) slide.Set_eMusicPreset(e, false);
  } else if (a.Is("metronome")) {
    slide.Set_bMetronome(xv::Read_FlagAnyCase(a.szValue));
  } else if (a.Is("countoff")) {
    Store(slide, slide.m_bCountOff, xv::Read_FlagAnyCase(a.szValue));
  } else if (a.Is("countoffbars")) {
    if (xv::Read_Integer(a.szValue, &i) && i >= 0) Store(slide, slide.m_nCountOffBars, static_cast<unsigned>(i));
  } else if (a.Is("changename")) {
    if (xv::Read_Integer(a.szValue, &i)) slide.Set_iChangeName(i);
  } else if (a.Is("textfilter")) {
    // A slide without a text script has no filter to set.
    qvTextFilter e = QV_TEXTFILTER_TECHNICAL;
    const boost::shared_ptr<QvTextScript> spScript = slide.Get_spTextScript();
    // The script pointer is tested first, so the value is not even parsed without one. The script
    // has to exist before this attribute is read for the filter to take effect.
    if (spScript && Read_EnumNumber(a, QV_TEXTFILTER_COUNT, &e)) spScript->Set_eTextFilter(e);
  } else if (a.Is("mastertrack")) {
    // -1 is let through as well as real indexes; anything lower is ignored. No upper bound is
    // tested here, since the tracks are child elements and not attributes of the slide.
    if (xv::Read_Integer(a.szValue, &i) && i >= -1) slide.Set_ziTempReferenceTrack(i);
  } else if (a.Is("moviepreview")) {
    if (xv::Read_Integer(a.szValue, &i) && (i == 0 || i == 1)) slide.Set_eMoviePreview(i);
  } else if (a.Is("numbercolor")) {
    qvSlideNumberColor e = slide.Get_eSlideNumberColor();
    if (Read_EnumNumber(a, QV_SLIDENUMBERCOLOR_COUNT, &e)) slide.Set_eSlideNumberColor(e);
  } else {
    return false;
  }
  return true;
}

}  // namespace

namespace QvXmlBlock {

// Takes one attribute and offers it to each group in turn until one claims the name. True means
// the name is known, even if its value was refused; false tells the caller that no part of the
// slide reads it.
bool Read_SLIDE(QvSlide& slide, const qvXmlAttribute& a) {
  if (Read_SlideSettings(slide, a) || Read_SlideInstrument(slide, a) || Read_SlideLists(slide, a) ||
      Read_SlideMedia(slide, a))
    return true;
  for (int zi = 0; zi < 3; ++zi) {
    // Starts from the row's present instrument, and Store is reached only after a valid number, so
    // a bad value keeps the row as it was.
    qvInstrument e = slide.m_aeRowInstruments[zi];
    if (!a.Is(QvUIFileIO::s_szMelodyInstruments[zi])) continue;
    if (Read_EnumNumber(a, QV_INSTRUMENT_COUNT, &e)) Store(slide, slide.m_aeRowInstruments[zi], e);
    return true;
  }
  return false;
}

}  // namespace QvXmlBlock

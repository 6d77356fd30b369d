// The smaller document items in the native XML files: exercise steps and their cells, tag lists,
// connectors between song items, clips, tracks and their regions, and the song text's script,
// elements and cells. (The audio element is the audio files' own: GGENERIC_UIFILEIO_AUDIO.cpp.)
//
// Sections:
// ---- Helpers ----
// ---- Exercise step and cell ----
// ---- Tags ----
// ---- Connector ----
// ---- Clip ----
// ---- Track and region ----
// ---- Text script, element and cell ----
// ---- Dispatch ----

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_TEXTCELL.h"
#include "generic/slide/GGENERIC_TEXTELEMENT.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_XML_BLOCKS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_TAGS.h"
#include "music/GMUSIC_TEXTSCRIPT.h"
#include "music/GMUSIC_UTILS_SONG.h"
#include "music/GMUSIC_UTILS_TABLES.h"

namespace xv = QvXmlValue;
using QvXmlBlock::qvXmlAttribute;
using QvXmlBlock::qvXmlAttributes;
using QvXmlBlock::ReadEach;
using QvXmlBlock::Read_EnumNumber;
using QvXmlBlock::Store;
using QvXmlBlock::Write_Child;

namespace {

// ---- Helpers ----

bool Read_Int(const qvXmlAttribute& a, int* pi) { return xv::Read_Integer(a.szValue, pi); }

// The panel's answer is dropped and control goes back to the caller, so the writers and the
// dispatcher below carry on after an alert with whatever they can still handle.
void Alert(const wchar_t* wszMessage) { QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszMessage); }

// Integers stored as they stand, the item marked when one changes.
bool Read_StoredInt(QvItem& item, const qvXmlAttribute& a, const char* szName, int& iField) {
  // False means only that the attribute has another name, which lets a caller string several of
  // these calls together with || until one claims it. Once the name matches, the answer is true
  // even when the value is unreadable, so no later reader tries the same attribute.
  if (!a.Is(szName)) return false;
  int i = 0;
  // The number goes into a local first, so a text that is not an integer leaves both the field and
  // the item's modified state as they were.
  if (Read_Int(a, &i)) Store(item, iField, i);
  return true;
}

// Works like Read_StoredInt, except that there is no unreadable case: Read_Flag gives a bool for
// whatever text it gets, and that answer is stored.
bool Read_StoredFlag(QvItem& item, const qvXmlAttribute& a, const char* szName, bool& bField) {
  if (!a.Is(szName)) return false;
  Store(item, bField, xv::Read_Flag(a.szValue));
  return true;
}

}  // namespace

// ---- Exercise step and cell ----

void QvXmlBlock::Write_EXSTEP(QvUIFileIO& io, QvExStep& step, QvXmlOut* pElement, int iDepth) {
  // The attribute names here and in Read_EXSTEP have to agree pair by pair, since a name the
  // reader does not know is dropped without a word. Enums go out as plain numbers, so the order of
  // their enumerators is part of the file format: moving one changes what existing files mean.
  const QvExStep::qvExStepValues& v = step.m_values;
  xv::Write_Integer(pElement, "exstep", v.iExStep);
  xv::Write_Integer(pElement, "learningmap", v.eLearningMap);
  xv::Write_Integer(pElement, "exercise_type", v.eExercise);
  xv::Write_Integer(pElement, "subject_type", v.eSubject);
  xv::Write_Integer(pElement, "question_type", v.eQuestion);
  xv::Write_Integer(pElement, "answer_type", v.eAnswer);
  xv::Write_Flag(pElement, "voicedictate", v.bVoiceDictate);
  xv::Write_Flag(pElement, "averesptime", v.bAveRespTime);
  xv::Write_Flag(pElement, "metronome", v.bMetronome);
  xv::Write_Integer(pElement, "bpm", v.nBpm);
  xv::Write_Flag(pElement, "timed", v.bTimed);
  xv::Write_Integer(pElement, "timed_seconds", v.nTimedSeconds);
  // List 0 holds the step's cells and list 1 its nested steps, so a step's cells come before its
  // sub-steps. The child element "exstep" shares its name with the attribute above; XML keeps
  // elements and attributes apart, so the two do not clash.
  for (unsigned zi = 0; zi < step.Get_nItems(0); ++zi) Write_Child(io, step.Get_spItem(0, zi), "excell", pElement, iDepth);
  for (unsigned zi = 0; zi < step.Get_nItems(1); ++zi) Write_Child(io, step.Get_spItem(1, zi), "exstep", pElement, iDepth);
}

namespace {

// The enum counterpart of Read_StoredInt. nCount is one past the highest accepted number: with a
// count of 5, the numbers 0 to 4 are stored, while 5 is ignored and the field keeps its value. The
// local e gives Read_EnumNumber a variable of the right type, so the field is not touched before
// the check has passed.
template <class E>
bool Read_StoredEnum(QvItem& item, const qvXmlAttribute& a, const char* szName, int nCount, E& eField) {
  if (!a.Is(szName)) return false;
  E e = eField;
  if (Read_EnumNumber(a, nCount, &e)) Store(item, eField, e);
  return true;
}

// The || chain stands in for an else-if ladder: each call answers true only for its own name, so
// evaluation stops at the first match and the final result is not needed. An attribute that none
// of the twelve calls knows falls through without effect. The names all differ, so the order of
// the calls does not matter.
void Read_EXSTEP(QvExStep& step, const qvXmlAttribute& a) {
  QvExStep::qvExStepValues& v = step.m_values;
  Read_StoredInt(step, a, "exstep", v.iExStep) ||
      Read_StoredEnum(step, a, "learningmap", QV_LEARNINGMAP_COUNT, v.eLearningMap) ||
      Read_StoredEnum(step, a, "exercise_type", QV_EXERCISE_COUNT, v.eExercise) ||
      Read_StoredEnum(step, a, "subject_type", QV_EXERCISESUBJECT_COUNT, v.eSubject) ||
      Read_StoredEnum(step, a, "question_type", QV_EXERCISEQUESTION_COUNT, v.eQuestion) ||
      Read_StoredEnum(step, a, "answer_type", QV_EXERCISEANSWER_COUNT, v.eAnswer) ||
      Read_StoredFlag(step, a, "voicedictate", v.bVoiceDictate) ||
      Read_StoredFlag(step, a, "averesptime", v.bAveRespTime) || Read_StoredFlag(step, a, "metronome", v.bMetronome) ||
      Read_StoredInt(step, a, "bpm", v.nBpm) || Read_StoredFlag(step, a, "timed", v.bTimed) ||
      Read_StoredInt(step, a, "timed_seconds", v.nTimedSeconds);
}

}  // namespace

// Name, script, uuid and createdslidecell go through the cell's accessors, extarget and slidetable
// straight from the fields. Read_EXCELL keeps the same split, with setters for the first group and
// the Read_Stored helpers for the second.
void QvXmlBlock::Write_EXCELL(QvExCell& cell, QvXmlOut* pElement) {
  xv::Write_Text(pElement, "name", cell.Get_wszName());
  xv::Write_Text(pElement, "script", cell.Get_wszScript());
  xv::Write_Integer(pElement, "extarget", cell.m_iExTarget);
  xv::Write_Integer(pElement, "createdslidecell", cell.Get_eCreatedSlideCell());
  xv::Write_Integer(pElement, "slidetable", cell.m_eSlideTable);
  xv::Write_Text(pElement, "uuid", cell.Get_wszUuid());
}

namespace {

// Two branches have empty bodies because the Read_Stored call in the condition has already done
// the work; its true answer just keeps the later names from being tried.
void Read_EXCELL(QvExCell& cell, const qvXmlAttribute& a) {
  if (a.Is("name")) {
    // The wide text is a temporary that lasts until the end of this statement, so the pointer is
    // valid for the length of the call and no longer.
    cell.Set_wszName(a.wszValue().c_str());
  } else if (a.Is("script")) {
    cell.Set_wszScript(a.wszValue());
  } else if (Read_StoredInt(cell, a, "extarget", cell.m_iExTarget)) {
  } else if (a.Is("createdslidecell")) {
    qvCreatedSlideCell e = cell.Get_eCreatedSlideCell();
    // The setter runs only for a number inside the enum; otherwise the cell keeps the value it
    // had.
    if (Read_EnumNumber(a, QV_CREATEDSLIDECELL_COUNT, &e)) cell.Set_eCreatedSlideCell(e);
  } else if (Read_StoredEnum(cell, a, "slidetable", QV_SLIDETABLE_COUNT, cell.m_eSlideTable)) {
  } else if (a.Is("uuid")) {
    cell.Set_wszUuid(a.wszValue());
  }
}

// ---- Tags ----

std::string Get_szTagAttribute(qvTagKind eKind) {
  // Builds the name from the kind's text, lower-cased and encoded as UTF-8: a kind called Mood
  // would become tags_mood. Writer and reader both come here, so they cannot drift apart, but
  // changing the text of a kind changes its attribute name too, and files saved under the earlier
  // name would no longer match in Read_TAGS.
  return "tags_" + QvUtf8::Encode(xv::Lowered(QvGenericUtils::Get_wszTagKind(eKind)));
}

}  // namespace

// Each kind that has entries gets one attribute holding them all in one text. A kind without
// entries gets none, and Read_TAGS then leaves that kind as it is instead of emptying it.
void QvXmlBlock::Write_TAGS(QvTags& tags, QvXmlOut* pElement) {
  for (int zi = 0; zi < QV_TAGKIND_COUNT; ++zi) {
    const qvTagKind eKind = static_cast<qvTagKind>(zi);
    if (tags.Get_nTagEntries(eKind) > 0) xv::Write_Text(pElement, Get_szTagAttribute(eKind).c_str(), tags.Get_wszTagEntrySum(eKind));
  }
}

namespace {

void Read_TAGS(QvTags& tags, const qvXmlAttribute& a) {
  // Without this test, any unrelated attribute would make the loop build the name of every kind
  // only to find no match. It is just a filter: the loop compares the whole name, so a name that
  // merely contains tags_ sets nothing.
  if (!a.Contains("tags_")) return;
  for (int zi = 0; zi < QV_TAGKIND_COUNT; ++zi)
    if (a.szName == Get_szTagAttribute(static_cast<qvTagKind>(zi)))
      tags.Set_wszTagEntrySum(static_cast<qvTagKind>(zi), a.wszValue());
}

// ---- Connector ----

// The end's encoded id inside the section; the text the file gave while the end is not linked
// yet; empty without a section.
std::wstring Get_wszConnectorEnd(const boost::shared_ptr<QvSection>& spSection, const boost::shared_ptr<QvItem>& spEnd,
                                 const std::wstring& wszPending) {
  // Without a section there is nothing to encode the id against, and the pending text is not used
  // either.
  if (!spSection) return std::wstring();
  // Handing the pending text back keeps the reference of a connector whose end was read but not
  // linked, so saving it again does not lose the end.
  if (!spEnd) return wszPending;
  std::wstring wszPath;
  // The returned owner serves only as a yes or no; the wanted result is the path the call fills
  // in. A linked end that the section cannot find comes out empty, not as the pending text.
  if (!spSection->Get_spIdOwner(spEnd->m_id, &wszPath)) return std::wstring();
  return wszPath;
}

}  // namespace

void QvXmlBlock::Write_CONNECTOR(QvConnector& connector, QvXmlOut* pElement) {
  // A missing section is reported but does not stop the writing: both ends come out empty, and the
  // active flag, the connect number and the drums track are written as usual.
  const boost::shared_ptr<QvSection> spSection = connector.Get_spParentSection();
  if (!spSection) Alert(L"Parent panel not found while writing connector");
  xv::Write_Flag(pElement, "active", connector.Get_bActive());
  xv::Write_Text(pElement, "source", Get_wszConnectorEnd(spSection, connector.Get_spSource(), connector.m_wszSource_IO));
  xv::Write_Text(pElement, "target", Get_wszConnectorEnd(spSection, connector.Get_spTarget(), connector.m_wszTarget_IO));
  xv::Write_Integer(pElement, "connect", connector.Get_eConnectData());
  xv::Write_Integer(pElement, "drumstrack", connector.m_nDrumsTrack);
}

namespace {

void Read_CONNECTOR(QvConnector& connector, const qvXmlAttribute& a) {
  if (a.Is("active")) {
    // Setting and marking are separate calls here, so the value is compared first; reading the
    // value the connector already has must not make it count as modified.
    if (xv::Read_Flag(a.szValue) != connector.Get_bActive()) {
      connector.Set_bActive(xv::Read_Flag(a.szValue));
      connector.Set_bModified(true);
    }
  } else if (a.Is("source")) {
    // Just the text is kept at this point. Linking it to an item is left to Resolve_ForIO, which
    // Read_SmallItems calls once the whole element has been read.
    connector.m_wszSource_IO = a.wszValue();
  } else if (a.Is("target")) {
    connector.m_wszTarget_IO = a.wszValue();
  } else if (a.Is("connect")) {
    qvConnectData e = connector.Get_eConnectData();
    // Two conditions guard the change: the number has to lie within the enum, and it has to differ
    // from the present one, or the connector would be marked for nothing.
    if (Read_EnumNumber(a, QV_CONNECTDATA_COUNT, &e) && e != connector.Get_eConnectData()) {
      connector.Set_eConnectData(e);
      connector.Set_bModified(true);
    }
  } else {
    // The last known name is tried here; for any other attribute the call answers false and
    // nothing happens.
    Read_StoredInt(connector, a, "drumstrack", connector.m_nDrumsTrack);
  }
}

}  // namespace

// ---- Clip ----

void QvXmlBlock::Write_CLIP(QvClip& clip, QvXmlOut* pElement) {
  xv::Write_Text(pElement, "name", clip.Get_wszName());
  xv::Write_Text(pElement, "uuid", clip.Get_wszUuid());
  xv::Write_Float(pElement, "start", clip.m_fStart);
  xv::Write_Float(pElement, "end", clip.m_fEnd);
}

namespace {

void Read_CLIP(QvClip& clip, const qvXmlAttribute& a) {
  double f = 0.0;
  if (a.Is("name")) {
    clip.Set_wszName(a.wszValue().c_str());
  } else if (a.Is("uuid")) {
    clip.Set_wszUuid(a.wszValue());
  } else if (a.Is("start") || a.Is("end")) {
    // One branch serves both bounds. The conditional expression yields the chosen field itself,
    // not a copy, which holds as long as m_fStart and m_fEnd have the same type; Store can then
    // change that field directly.
    if (xv::Read_Float(a.szValue, &f)) Store(clip, a.Is("start") ? clip.m_fStart : clip.m_fEnd, f);
  }
}

// ---- Track and region ----

// The surroundings a track's media reference relies on; each missing one is said, and the track
// is written all the same. The lesson the track's slide is part of.
boost::shared_ptr<QvProject> Check_TrackSurroundings(QvTrack& track) {
  // Follows the links from the track to its slide, from the slide to its media entry and from
  // there to the project. A break makes every later pointer null, so one cause can raise several
  // alerts: a track without a slide shows all three messages and returns null, while a slide
  // without an entry shows the last two.
  const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(track.Get_spParentItem());
  if (!spSlide) Alert(L"Invalid Parent Slide");
  const boost::shared_ptr<QvMediaEntry> spEntry = spSlide ? spSlide->Get_spAssociatedMediaEntry() : nullptr;
  if (!spEntry) Alert(L"Invalid Associated MediaEntry");
  const boost::shared_ptr<QvProject> spProject =
      spEntry ? boost::dynamic_pointer_cast<QvProject>(spEntry->Get_spParentItem()) : nullptr;
  if (!spProject) Alert(L"Invalid Parent Project");
  return spProject;
}

}  // namespace

void QvXmlBlock::Write_TRACK(QvUIFileIO& io, QvTrack& track, QvXmlOut* pElement, int iDepth) {
  // A null project leaves out just one thing below, mediaentryref, because there is then no list
  // in which to look for the entry.
  const boost::shared_ptr<QvProject> spProject = Check_TrackSurroundings(track);
  xv::Write_Integer(pElement, "playorder", track.m_ePlayOrder);
  // The attribute "master" carries the reference flag, and Read_TRACK hands it to Set_bReference;
  // the two names stand for the same value.
  xv::Write_Flag(pElement, "master", track.Get_bReference());
  xv::Write_Flag(pElement, "nodeopen", track.Get_bNodeOpen());
  xv::Write_Integer(pElement, "audiochannels", track.m_nAudioChannels);
  xv::Write_Integer(pElement, "miditrack", track.m_nMidiTrack);
  xv::Write_fBeats(track, pElement);
  const boost::shared_ptr<QvMediaEntry> spEntry = track.Get_spImageMediaEntry();
  // The entry is named when the track's own lesson holds it, where the reader looks it up: the
  // project written last (the index is written after its slides) left the first save of a new
  // lesson without the names, and its tracks came back from the next open playing nothing.
  if (spEntry && spProject && QvItem::Find_spItem(spEntry, spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES)))
    xv::Write_Text(pElement, "mediaentryref", spEntry->Get_wszUuid());
  // Regions and program are child elements, not attributes, so Read_TRACK has no branch for them:
  // each is read as an item of its own, the regions by Read_REGION and the program by the song
  // reader.
  for (const boost::shared_ptr<QvItem>& spRegion : track.m_vspRegions) Write_Child(io, spRegion, "region", pElement, iDepth);
  Write_Child(io, boost::shared_ptr<QvItem>(track.Get_spProgram()), "program", pElement, iDepth);
}

namespace {

void Read_TRACK(QvTrack& track, const qvXmlAttribute& a) {
  int i = 0;
  if (a.Is("playorder")) {
    if (Read_Int(a, &i) && i >= 0) Store(track, track.m_ePlayOrder, static_cast<qvPlayOrder>(i));
  } else if (a.Is("master")) {
    track.Set_bReference(xv::Read_Flag(a.szValue));
  } else if (a.Is("nodeopen")) {
    track.Set_bNodeOpen(xv::Read_Flag(a.szValue));
  } else if (Read_StoredInt(track, a, "audiochannels", track.m_nAudioChannels) ||
             Read_StoredInt(track, a, "miditrack", track.m_nMidiTrack)) {
  } else if (a.Contains("mediaentryref")) {
    // Only the uuid text is remembered; no media entry is looked up while the attributes are read.
    // The name is tested with Contains, so a longer name that includes mediaentryref lands here
    // too.
    track.m_wszMediaEntryRef = a.wszValue();
  } else {
    // Whatever no branch above has claimed is offered to Read_fBeats, the counterpart of
    // Write_fBeats in Write_TRACK. This has to stay the last branch, and a new attribute needs its
    // own branch before it.
    xv::Read_fBeats(a.szName, a.szValue, track);
  }
}

}  // namespace

void QvXmlBlock::Write_REGION(QvRegion& region, QvXmlOut* pElement) {
  xv::Write_Text(pElement, "name", region.Get_wszName());
  xv::Write_Float(pElement, "tmin", region.Get_ftmin());
  xv::Write_Float(pElement, "tmax", region.Get_ftmax());
  xv::Write_fBeats(region, pElement);
}

namespace {

void Read_REGION(QvRegion& region, const qvXmlAttribute& a) {
  double f = 0.0;
  if (a.Is("name")) {
    region.Set_wszName(a.wszValue().c_str());
  } else if (a.Is("tmin")) {
    // Each bound is set as its attribute comes, independently of the other; a text that is not a
    // number leaves that bound alone.
    if (xv::Read_Float(a.szValue, &f)) region.Set_ftmin(f);
  } else if (a.Is("tmax")) {
    if (xv::Read_Float(a.szValue, &f)) region.Set_ftmax(f);
  } else {
    xv::Read_fBeats(a.szName, a.szValue, region);
  }
}

// ---- Text script, element and cell ----

void Write_Ranges(const qvTextRanges& ranges, QvXmlOut* pElement) {
  // Both ranges are stored as a location and a length, not as a start and an end. Text elements
  // and text cells share this function, so a changed name affects both element types.
  xv::Write_Integer(pElement, "rangelocationA", ranges.iLocationA);
  xv::Write_Integer(pElement, "rangelengthA", ranges.iLengthA);
  xv::Write_Integer(pElement, "rangelocationB", ranges.iLocationB);
  xv::Write_Integer(pElement, "rangelengthB", ranges.iLengthB);
}

// The last link in the || chains of Read_TEXTELEMENT and Read_TEXTCELL: true says the attribute
// was one of the four range values. The item is passed beside its ranges because a change is
// marked on the item. The names are in lower case here, though Write_Ranges ends them in a capital
// A or B.
bool Read_Ranges(QvItem& item, qvTextRanges& ranges, const qvXmlAttribute& a) {
  return Read_StoredInt(item, a, "rangelocationa", ranges.iLocationA) ||
         Read_StoredInt(item, a, "rangelengtha", ranges.iLengthA) ||
         Read_StoredInt(item, a, "rangelocationb", ranges.iLocationB) ||
         Read_StoredInt(item, a, "rangelengthb", ranges.iLengthB);
}

}  // namespace

void QvXmlBlock::Write_TEXTSCRIPT(QvUIFileIO& io, QvTextScript& script, QvXmlOut* pElement, int iDepth) {
  xv::Write_Integer(pElement, "textformat", script.m_iTextFormat);
  xv::Write_Integer(pElement, "textfilter", script.Get_eTextFilter());
  for (unsigned zi = 0; zi < script.Get_nTextElements(); ++zi)
    Write_Child(io, script.Get_spTextElement(zi), "textelement", pElement, iDepth);
}

namespace {

void Read_TEXTSCRIPT(QvTextScript& script, const qvXmlAttribute& a) {
  // The format may be any integer, while the filter below has to lie within its enum before the
  // setter is called.
  if (Read_StoredInt(script, a, "textformat", script.m_iTextFormat)) return;
  if (!a.Is("textfilter")) return;
  qvTextFilter e = script.Get_eTextFilter();
  if (Read_EnumNumber(a, QV_TEXTFILTER_COUNT, &e)) script.Set_eTextFilter(e);
}

}  // namespace

void QvXmlBlock::Write_TEXTELEMENT(QvTextElement& element, QvXmlOut* pElement) {
  // Text cells use the attribute "element" for the same enum, so both readers check it against
  // QV_TEXTELEMENT_COUNT.
  xv::Write_Integer(pElement, "element", element.m_eTextElement);
  xv::Write_Integer(pElement, "changename", element.m_iChangeName);
  Write_Ranges(element.m_ranges, pElement);
}

namespace {

// The same kind of chain as in Read_EXSTEP; Read_Ranges is asked only when the attribute is
// neither "element" nor "changename".
void Read_TEXTELEMENT(QvTextElement& element, const qvXmlAttribute& a) {
  Read_StoredEnum(element, a, "element", QV_TEXTELEMENT_COUNT, element.m_eTextElement) ||
      Read_StoredInt(element, a, "changename", element.m_iChangeName) || Read_Ranges(element, element.m_ranges, a);
}

}  // namespace

void QvXmlBlock::Write_TEXTCELL(QvTextCell& cell, QvXmlOut* pElement) {
  xv::Write_Integer(pElement, "element", cell.m_eTextElement);
  xv::Write_Integer(pElement, "cell", cell.m_iCell);
  Write_Ranges(cell.m_ranges, pElement);
}

namespace {

void Read_TEXTCELL(QvTextCell& cell, const qvXmlAttribute& a) {
  Read_StoredEnum(cell, a, "element", QV_TEXTELEMENT_COUNT, cell.m_eTextElement) ||
      Read_StoredInt(cell, a, "cell", cell.m_iCell) || Read_Ranges(cell, cell.m_ranges, a);
}

}  // namespace

// ---- Dispatch ----

namespace QvXmlBlock {

// The answer tells the caller whether the item's type is handled here, not whether every value was
// readable. spItem must not be null, since its type is asked for at once. A new small item needs a
// case here besides its reader function, or its attributes are passed over.
bool Read_SmallItems(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem) {
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_EXSTEP:
      return ReadEach<QvExStep>(vAttributes, spItem, Read_EXSTEP);
    case QV_ITEMTYPE_EXCELL:
      return ReadEach<QvExCell>(vAttributes, spItem, Read_EXCELL);
    case QV_ITEMTYPE_TAGS:
      return ReadEach<QvTags>(vAttributes, spItem, Read_TAGS);
    case QV_ITEMTYPE_CONNECTOR:
      // The ends are resolved after all attributes and not inside Read_CONNECTOR, because source
      // and target may stand in either order and both texts have to be there first. The case
      // answers true whatever ReadEach reports, as the type belongs here in any event.
      if (ReadEach<QvConnector>(vAttributes, spItem, Read_CONNECTOR))
        if (const auto sp = boost::dynamic_pointer_cast<QvConnector>(spItem)) sp->Resolve_ForIO();
      return true;
    case QV_ITEMTYPE_CLIP:
      return ReadEach<QvClip>(vAttributes, spItem, Read_CLIP);
    case QV_ITEMTYPE_TRACK:
      // Said once for the element, not once for each of its attributes.
      if (!QvLibrary::Get_spTargetProject()) Alert(L"Invalid Parent Project");
      return ReadEach<QvTrack>(vAttributes, spItem, Read_TRACK);
    case QV_ITEMTYPE_REGION:
      return ReadEach<QvRegion>(vAttributes, spItem, Read_REGION);
    case QV_ITEMTYPE_TEXTSCRIPT:
      return ReadEach<QvTextScript>(vAttributes, spItem, Read_TEXTSCRIPT);
    case QV_ITEMTYPE_TEXTELEMENT:
      return ReadEach<QvTextElement>(vAttributes, spItem, Read_TEXTELEMENT);
    case QV_ITEMTYPE_TEXTCELL:
      return ReadEach<QvTextCell>(vAttributes, spItem, Read_TEXTCELL);
    // Not one of the small items: nothing has been read or changed, and the caller can try another
    // reader.
    default:
      return false;
  }
}

}  // namespace QvXmlBlock

// The document vocabulary of QvGenericUtils: media, images, projects, ratings, tags, metadata keys,
// organizer columns, languages, the search vocabulary, beat-box names and change flags; and the
// item-type words of the native files with the item-to-layer and item-to-media mappings.
#include "generic/base/GGENERIC_UTILS.h"

#include <cwctype>

#include "generic/base/GGENERIC_HOST.h"
#include "generic/base/GGENERIC_NAMETABLE.h"
#include "music/GMUSIC_TAGS.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_ITEMKEYS.h"

namespace nt = qvnametable;

namespace {

// This table and the next three are used for writing and for parsing, so a reworded entry also
// changes which text is understood.
const wchar_t* const kMediaNames[QV_MEDIA_COUNT] = {L"Slide",    L"Audio",    L"MIDI", L"Image",
                                                    L"Notation", L"Geometry", L"Movie"};
const wchar_t* const kImageNames[QV_IMAGE_COUNT] = {L"Bitmap", L"Vector", L"Movie"};
const wchar_t* const kPresentationNames[QV_PRESENTATION_COUNT] = {L"Normal", L"Self-Playing"};
const wchar_t* const kRenderScopeNames[QV_RENDERSCOPE_COUNT] = {L"All", L"Slide"};
// Column 0 is a single blank in both forms.
const wchar_t* const kOrganizeColumnNames[QV_ORGANIZECOLUMN_COUNT] = {
    L" ", L"Name", L"Panels", L"Rating", L"Key", L"Bpm", L"Date Modified", L"Tags", L"About"};
// Parallel to the long names: index 2 is Panels there and Ct here. Only Get_wszOrganizeColumn
// reads this table.
const wchar_t* const kOrganizeColumnShortNames[QV_ORGANIZECOLUMN_COUNT] = {L" ",   L"Nm",   L"Ct",   L"Rt",   L"Ky",
                                                                           L"Bpm", L"Date", L"Tags", L"About"};
const wchar_t* const kSearchTermNames[QV_SEARCHTERM_COUNT] = {
    L"Key(s)",     L"Fit Key",    L"Chord(s)",  L"Fit Chord",              L"Scale(s)",
    L"Song Title", L"Rhymes",     L"All Chords", L"All Scales",            L"All Modes",
    L"All Chord Progressions",    L"All Drums Patterns", L"Active Key Chords", L"Search Help"};
// Same order as kSearchTermNames: fc is entry 3, Fit Chord, and c* is entry 7, All Chords.
// Get_eSearchTerm takes the enumerator from whichever table matches, so the two must stay aligned
// and a shortcut must be unique.
const wchar_t* const kSearchTermShortcuts[QV_SEARCHTERM_COUNT] = {L"k",  L"fk", L"c",  L"fc", L"s",  L"t", L"r",
                                                                  L"c*", L"s*", L"m*", L"p*", L"d*", L"*", L"h"};

}  // namespace

// The image kind is ignored: an image reads Image whether it is a bitmap, a vector or a movie.
std::wstring QvGenericUtils::Get_wszMedia(qvMedia eMedia, qvImage) { return nt::Name(kMediaNames, eMedia); }

qvMedia QvGenericUtils::Get_eMedia(const wchar_t* wszText, qvImage*) {
  // The image pointer is never written, so the caller's value stays as it was. Unlike
  // Get_eMetaData, this returns no flag to say whether the text was known.
  return nt::ParseOrZero<qvMedia>(wszText, kMediaNames);
}

std::wstring QvGenericUtils::Get_wszImage(qvImage eImage) { return nt::Name(kImageNames, eImage); }

qvImage QvGenericUtils::Get_eImage(const wchar_t* wszText) { return nt::ParseOrZero<qvImage>(wszText, kImageNames); }

std::wstring QvGenericUtils::Get_wszProject(qvPresentation ePresentation) {
  return nt::Name(kPresentationNames, ePresentation);
}

qvPresentation QvGenericUtils::Get_ePresentation(const wchar_t* wszText) {
  return nt::ParseOrZero<qvPresentation>(wszText, kPresentationNames);
}

std::wstring QvGenericUtils::Get_wszRenderScope(qvRenderScope eScope) { return nt::Name(kRenderScopeNames, eScope); }

qvRenderScope QvGenericUtils::Get_eRenderScope(const wchar_t* wszText) {
  return nt::ParseOrZero<qvRenderScope>(wszText, kRenderScopeNames);
}

std::wstring QvGenericUtils::Get_wszRating(qvRating eRating, bool bStars) {
  // The second column holds the star form, where a rating of zero reads None instead of an empty
  // string. The escapes keep the stars independent of the source file's encoding.
  static const wchar_t* const s_awszNames[QV_RATING_COUNT][2] = {
      {L"0 star", L"None"},   {L"1 star", L"\u2605"},
      {L"2 stars", L"\u2605\u2605"}, {L"3 stars", L"\u2605\u2605\u2605"},
      {L"4 stars", L"\u2605\u2605\u2605\u2605"}, {L"5 stars", L"\u2605\u2605\u2605\u2605\u2605"}};
  return nt::Name(s_awszNames, eRating, bStars);
}

// The tag list owns the names: its own page lists them below this layer.
std::wstring QvGenericUtils::Get_wszTagKind(qvTagKind eKind) { return QvTags::Get_wszTagKindName(eKind); }

// The key names belong to the item base, which reads metadata by key before this layer exists.
std::wstring QvGenericUtils::Get_wszMetaData(qvMetaData eKey) { return QvItem::Get_wszMetaData(eKey); }

// Walks the enum because the key names are fetched from QvItem one at a time and there is no array
// here to search.
bool QvGenericUtils::Get_eMetaData(const wchar_t* wszText, qvMetaData* peKey) {
  const std::wstring wszPrepared = nt::TrimmedLowered(wszText);
  // Blank text stops here, so it cannot match a key whose name is empty.
  if (wszPrepared.empty()) return false;
  for (int v = 0; v < QV_METADATA_COUNT; ++v) {
    // Both sides are lowered, so case does not matter. If two names were equal once lowered, the
    // first in enum order would win.
    if (nt::Lowered(QvItem::Get_wszMetaData(qvMetaData(v))) != wszPrepared) continue;
    // The pointer may be null when only the key's existence matters. On failure its target is left
    // untouched.
    if (peKey) *peKey = qvMetaData(v);
    return true;
  }
  return false;
}

std::wstring QvGenericUtils::Get_wszOrganizeColumn(qvOrganizeColumn eColumn, bool bShort) {
  return bShort ? nt::Name(kOrganizeColumnShortNames, eColumn) : nt::Name(kOrganizeColumnNames, eColumn);
}

qvOrganizeColumn QvGenericUtils::Get_eOrganizeColumn(const wchar_t* wszText, bool) {
  // The flag has no effect on parsing: only the long names are searched, so Nm is not looked up as
  // Name.
  return nt::ParseOrZero<qvOrganizeColumn>(wszText, kOrganizeColumnNames);
}

std::wstring QvGenericUtils::Get_wszLanguage(qvLanguage eLanguage) {
  static const wchar_t* const s_awszNames[QV_LANGUAGE_COUNT] = {
      L"English",    L"Russian",    L"German",    L"Spanish",   L"Chinese",    L"French",    L"Japanese",
      L"Arabic",     L"Portuguese", L"Polish",    L"Italian",   L"Turkish",    L"Dutch",     L"Persian",
      L"Czech",      L"Swedish",    L"Indonesian", L"Greek",    L"Romanian",   L"Vietnamese", L"Hungarian",
      L"Thai",       L"Danish",     L"Korean",    L"Slovak",    L"Finnish",    L"Bulgarian", L"Norwegian",
      L"Hebrew",     L"Lithuanian", L"Croatian",  L"Serbian",   L"Slovenian",  L"Ukrainian", L"Catalan",
      L"Latvian",    L"Estonian"};
  return nt::Name(s_awszNames, eLanguage);
}

std::wstring QvGenericUtils::Get_wszWord(qvWord eWord) {
  static const wchar_t* const s_awszNames[QV_WORD_COUNT] = {L"Unknown", L"Noun", L"Verb", L"Adjective", L"Adverb"};
  return nt::Name(s_awszNames, eWord);
}

std::wstring QvGenericUtils::Get_wszSearchResult(qvSearchResult eResult) {
  static const wchar_t* const s_awszNames[QV_SEARCHRESULT_COUNT] = {L"Key", L"Chord", L"Scale", L"Word", L"Item"};
  return nt::Name(s_awszNames, eResult);
}

std::wstring QvGenericUtils::Get_wszSearchTerm(qvSearchTerm eTerm) { return nt::Name(kSearchTermNames, eTerm); }

std::wstring QvGenericUtils::Get_wszSearchTermShortcut(qvSearchTerm eTerm) {
  return nt::Name(kSearchTermShortcuts, eTerm);
}

// Takes either form and asks the shortcuts only if no long name matched. For example, fk is found
// at shortcut index 1, which is the same term as Fit Key.
bool QvGenericUtils::Get_eSearchTerm(const std::wstring& wszText, qvSearchTerm* peTerm) {
  // No long name lowers to a shortcut, so either table may be asked first.
  return nt::ParseTrimmed(wszText.c_str(), kSearchTermNames, peTerm) ||
         nt::ParseTrimmed(wszText.c_str(), kSearchTermShortcuts, peTerm);
}

std::wstring QvGenericUtils::Get_wszItemBeat(qvItemBeat eBeat) { return QvItem::Get_wszItemBeat(eBeat); }

std::wstring QvGenericUtils::Get_wszItemChange(qvItemChange eChange) {
  // The bound is left to the compiler so the assertion below can count the names. A bound taken
  // from the enum would hide a missing one as a null pointer.
  static const wchar_t* const s_awszNames[] = {
      L"SLIDE_SECTION",          L"SLIDE_TRACK",         L"SLIDE_NOTATION",        L"TRACK_REGION_GEO",
      L"TRACK_REGION_TIMING",    L"TRACK_REGION_KEYFRAME", L"TRACK_VOLUME",        L"TRACK_MUTE",
      L"TRACK_LOOP",             L"TRACK_PAN",           L"TRACK_MIDI_TEMPO",      L"SPANEL_PROJECT",
      L"SPANEL_SLIDE",           L"SPANEL_REFMEDIA",     L"SPANEL_NOTATION",       L"SPANEL_IMAGE_01",
      L"SPANEL_IMAGE_02",        L"SPANEL_IMAGE_03",     L"SPANEL_IMAGE_04",       L"SPANEL_MIDI",
      L"SPANEL_LAYOUT",          L"SPANEL_RESOLUTION"};
  // The 22 names cover flags 0 to 21, which fixes the first model choice at 22. A new flag before
  // it stops the build until it is named, but two swapped names would pass.
  static_assert(sizeof(s_awszNames) / sizeof(s_awszNames[0]) == QV_ITEMCHANGE_SPANEL_INSTR_KEYBOARD,
                "one name per change flag before the model choices'");
  // A model choice's flag for each kind a slide plays, named after the kind: a kind added to the
  // rows names its own flag, and the tempo's keeps its name.
  const int iChange = static_cast<int>(eChange);
  // The tempo and instrument flags lie past the end of the table, so they are answered before the
  // lookup at the bottom.
  if (iChange == QV_ITEMCHANGE_SPANEL_BPM) return L"SPANEL_BPM";
  if (iChange >= QV_ITEMCHANGE_SPANEL_INSTR_KEYBOARD && iChange < QV_ITEMCHANGE_SPANEL_BPM) {
    // Counts the slide instruments still to pass. The offset into the flag range numbers only
    // kinds with bSlideInstrument set, so it is not a qvInstrument value.
    int nLeft = iChange - QV_ITEMCHANGE_SPANEL_INSTR_KEYBOARD;
    for (int i = 0; i < QV_INSTRUMENT_COUNT; ++i) {
      const QvInstrumentKind& kind = QvInstrumentKind::Of(static_cast<qvInstrument>(i));
      // The order of the two tests matters: a kind that is not a slide instrument is skipped
      // before nLeft-- runs and so uses up no flag. For flag 23 nLeft starts at 1; the first slide
      // instrument lowers it to 0 and is passed, and the second is the one named.
      if (!kind.bSlideInstrument || nLeft-- > 0) continue;
      std::wstring wsz = L"SPANEL_INSTR_";
      for (const wchar_t* pw = kind.wszName; *pw; ++pw) wsz += static_cast<wchar_t>(std::towupper(*pw));
      return wsz;
    }
    // Reached when the range holds more flags than there are slide instruments.
    return L"";
  }
  return nt::Name(s_awszNames, eChange);
}

// ---- Item-type keys -------------------------------------------------------------------------------

qvItemType QvGenericUtils::Get_eItemType(const wchar_t* wszText, qvSection* peSection, qvSectionTrack* peSectionTrack,
                                         qvPatternStep*, qvStaff*) {
  // The pattern step and staff pointers are never written, so a caller must not read a result from
  // them.
  return QvItemKeys::Get_eItemType(wszText, peSection, peSectionTrack);
}

std::wstring QvGenericUtils::Get_wszItemType(const boost::shared_ptr<QvItem>& spItem, qvSectionTrack eSectionTrack,
                                             qvPatternStep) {
  if (!spItem) return std::wstring();
  return QvItemKeys::Get_wszItemType(spItem->Get_eItemType(), eSectionTrack);
}

qvFrameLayer QvGenericUtils::Get_eItemType_To_eFrameLayer(qvItemType eType) {
  switch (eType) {
    case QV_ITEMTYPE_GEOMETRY: return QV_FRAMELAYER_3D_INSTRUMENT;
    case QV_ITEMTYPE_CANVAS: return QV_FRAMELAYER_BACK;
    // A new item type lands in front unless it is given its own case.
    default: return QV_FRAMELAYER_FRONT;
  }
}

qvMedia QvGenericUtils::Get_eMedia(const boost::shared_ptr<QvItem>& spItem, qvImage* peImage) {
  // Null gets the same answer as any item that is not an image, audio or MIDI, so QV_MEDIA_SLIDE
  // does not prove that an item exists.
  if (!spItem) return QV_MEDIA_SLIDE;
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_IMAGE: {
      qvImage eImage = QV_IMAGE_BITMAP;
      // The host is asked only when the caller wants the kind, and it is dereferenced here, so it
      // must be in place by then. The local keeps *peImage unchanged if the host returns false, so
      // callers should set a default first.
      if (peImage && QvGenericHost::Get_spGenericHost()->Get_eImageKind(spItem, eImage)) *peImage = eImage;
      return QV_MEDIA_IMAGE;
    }
    case QV_ITEMTYPE_AUDIO: return QV_MEDIA_AUDIO;
    case QV_ITEMTYPE_MIDI: return QV_MEDIA_MIDI;
    default: return QV_MEDIA_SLIDE;
  }
}

/*
 * Checks the lookups that turn media, tag, search, change and item kinds into text and text back
 * into kinds, through static functions reached by the alias G. Loops run from 0 up to a kind's
 * COUNT value, so a new row is covered as soon as the enum grows, while single checks pin exact
 * spellings. Two parser styles appear: some answer unknown text with a fallback value, others
 * return false and leave the caller's output alone. Lookups that take an item get small QvKindItem
 * objects, and the media lookup also asks the current QvGenericHost, which one test replaces.
 */
#include "generic/base/GGENERIC_HOST.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_SONG.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GGENERIC_NameTableChecks.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

#include <cwctype>

// The fixed underlying type makes this a complete type without any enumerators, so casting 0 or 9
// to it below is well defined. The type must match the one in the full definition.
enum qvPatternStep : int;

namespace {

constexpr qvPatternStep kStep0 = static_cast<qvPatternStep>(0);

using namespace QvNameTableChecks;

using G = QvGenericUtils;

// Carries nothing but its type, which is enough for lookups that ask an item what kind it is.
class QvKindItem : public QvItem {
public:
  explicit QvKindItem(qvItemType eType) : QvItem(eType) {}
  // Copies through the implicit copy constructor, so the result is again a QvKindItem and not a
  // bare base object.
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<QvKindItem>(*this); }
  // Refuses whatever it is given and changes nothing.
  bool Assign(boost::shared_ptr<QvItem>) override { return false; }
};

// Each call makes a fresh item and hands it out as a base pointer, the form the lookups take.
boost::shared_ptr<QvItem> Item(qvItemType eType) { return boost::make_shared<QvKindItem>(eType); }

// Every name parses back to its value, in upper and lower case.
template <typename E, typename NameFn, typename ParseFn>
void ExpectRoundTrip(int nValues, NameFn name, ParseFn parse) {
  // Values must run from 0 to nValues - 1 without gaps, and names must differ by more than case:
  // two rows sharing a name would parse to one value and fail for the other.
  for (int v = 0; v < nValues; ++v) {
    const std::wstring wsz = name(static_cast<E>(v));
    EXPECT_EQ(parse(wsz.c_str()), v) << wsz;
    // The temporary string lives until the end of the whole statement, so the pointer stays valid
    // while parse reads it.
    EXPECT_EQ(parse(Upper(wsz).c_str()), v) << wsz;
    EXPECT_EQ(parse(Lower(wsz).c_str()), v) << wsz;
  }
}

TEST(QvGenericUtilsDocument, MediaNamesAndKeys) {
  EXPECT_EQ(G::Get_wszMedia(QV_MEDIA_SLIDE), L"Slide");
  EXPECT_EQ(G::Get_wszMedia(QV_MEDIA_NOTATION), L"Notation");
  EXPECT_EQ(G::Get_wszMedia(QV_MEDIA_MOVIE), L"Movie");
  // The image kind does not change the media name: bitmap, vector and movie images are all
  // "Image".
  for (qvImage e : {QV_IMAGE_BITMAP, QV_IMAGE_VECTOR, QV_IMAGE_MOVIE}) EXPECT_EQ(G::Get_wszMedia(QV_MEDIA_IMAGE, e), L"Image");
  // Lambdas are needed because Get_eMedia also has an item overload, and a template parameter
  // cannot choose between overloads. They also leave out the optional image argument.
  ExpectRoundTrip<qvMedia>(QV_MEDIA_COUNT, [](qvMedia e) { return G::Get_wszMedia(e); },
                           [](const wchar_t* w) { return G::Get_eMedia(w); });
  EXPECT_EQ(G::Get_eMedia(L"Midi"), QV_MEDIA_MIDI);
  // Outer white space is not trimmed here, so the trailing blank makes the text unknown and the
  // fallback, the slide, comes back.
  EXPECT_EQ(G::Get_eMedia(L"midi "), QV_MEDIA_SLIDE);
  EXPECT_EQ(G::Get_eMedia(L"unknown"), QV_MEDIA_SLIDE);
  // The cast states that the text overload is meant. Null text counts as unknown.
  EXPECT_EQ(G::Get_eMedia(static_cast<const wchar_t*>(nullptr)), QV_MEDIA_SLIDE);
  // Seeded with a value to be kept: parsing text leaves the image kind alone, both for a match and
  // for the fallback.
  qvImage eImage = QV_IMAGE_VECTOR;
  EXPECT_EQ(G::Get_eMedia(L"image", &eImage), QV_MEDIA_IMAGE);
  EXPECT_EQ(eImage, QV_IMAGE_VECTOR);
  EXPECT_EQ(G::Get_eMedia(L"nothing", &eImage), QV_MEDIA_SLIDE);
  EXPECT_EQ(eImage, QV_IMAGE_VECTOR);
}

TEST(QvGenericUtilsDocument, ImageKindsPresentationAndRenderScope) {
  ExpectRoundTrip<qvImage>(QV_IMAGE_COUNT, G::Get_wszImage, G::Get_eImage);
  // The same word belongs to two vocabularies, and which parser is called decides its meaning.
  EXPECT_EQ(G::Get_eImage(L"movie"), QV_IMAGE_MOVIE);
  EXPECT_EQ(G::Get_eMedia(L"movie"), QV_MEDIA_MOVIE);
  // A plural is no match, so this is the bitmap fallback and not a recognised name.
  EXPECT_EQ(G::Get_eImage(L"Bitmaps"), QV_IMAGE_BITMAP);
  EXPECT_EQ(G::Get_wszProject(QV_PRESENTATION_SELF_PLAYING), L"Self-Playing");
  ExpectRoundTrip<qvPresentation>(QV_PRESENTATION_COUNT, G::Get_wszProject, G::Get_ePresentation);
  // The hyphen is part of the name. With a blank in its place the text is unknown and falls back
  // to normal.
  EXPECT_EQ(G::Get_ePresentation(L"self playing"), QV_PRESENTATION_NORMAL);
  ExpectRoundTrip<qvRenderScope>(QV_RENDERSCOPE_COUNT, G::Get_wszRenderScope, G::Get_eRenderScope);
  EXPECT_EQ(G::Get_eRenderScope(L"slide"), QV_RENDERSCOPE_SLIDE);
  EXPECT_EQ(G::Get_eRenderScope(L"Slides"), QV_RENDERSCOPE_ALL);
}

TEST(QvGenericUtilsDocument, RatingsCountStars) {
  // The flag chooses between star characters and words. Zero has a special text in both forms, and
  // in words it takes the singular, as one does.
  EXPECT_EQ(G::Get_wszRating(QV_RATING_NONE, true), L"None");
  EXPECT_EQ(G::Get_wszRating(QV_RATING_NONE, false), L"0 star");
  EXPECT_EQ(G::Get_wszRating(QV_RATING_1, false), L"1 star");
  for (int n = 1; n < QV_RATING_COUNT; ++n) {
    // The enum value is itself the number of stars: value 3 gives three star characters, or "3
    // stars" in words.
    EXPECT_EQ(G::Get_wszRating(static_cast<qvRating>(n), true), std::wstring(n, L'\u2605'));
    if (n > 1) {
      EXPECT_EQ(G::Get_wszRating(static_cast<qvRating>(n), false), std::to_wstring(n) + L" stars");
    }
  }
}

TEST(QvGenericUtilsDocument, TagKindsAndTheirAttributeKeys) {
  EXPECT_EQ(G::Get_wszTagKind(QV_TAGKIND_AUTHOR), L"Author");
  EXPECT_EQ(G::Get_wszTagKind(QV_TAGKIND_ARRANGEMENT), L"Arrangement");
  EXPECT_EQ(G::Get_wszTagKind(QV_TAGKIND_VIDEO), L"Video");
  // COUNT lies one past the last row and must give empty text instead of reading beyond the table.
  EXPECT_EQ(G::Get_wszTagKind(QV_TAGKIND_COUNT), L"");
}

TEST(QvGenericUtilsDocument, MetadataKeysParseBackAndUnknownKeysAreReported) {
  EXPECT_EQ(G::Get_wszMetaData(QV_METADATA_TITLE), L"TITLE");
  EXPECT_EQ(G::Get_wszMetaData(QV_METADATA_TRANSCRIBER), L"TRANSCRIBER");
  EXPECT_EQ(G::Get_wszMetaData(QV_METADATA_COMMENTS), L"COMMENTS");
  for (int v = 0; v < QV_METADATA_COUNT; ++v) {
    // Reset to a value outside the table before each parse, so a result left from an earlier pass
    // cannot satisfy the check.
    qvMetaData e = QV_METADATA_COUNT;
    const std::wstring wsz = G::Get_wszMetaData(static_cast<qvMetaData>(v));
    // A failed parse ends the test here, since comparing an output that was not written would say
    // nothing.
    ASSERT_TRUE(G::Get_eMetaData(wsz.c_str(), &e)) << wsz;
    EXPECT_EQ(e, v);
    e = QV_METADATA_COUNT;
    // This parser does trim: two leading blanks and a trailing tab are ignored, as is the case.
    ASSERT_TRUE(G::Get_eMetaData((L"  " + Lower(wsz) + L"\t").c_str(), &e)) << wsz;
    EXPECT_EQ(e, v);
  }
  // Unknown, empty and null text all return false, and the album value set here must survive all
  // three calls.
  qvMetaData e = QV_METADATA_ALBUM;
  EXPECT_FALSE(G::Get_eMetaData(L"LYRICIST", &e));
  EXPECT_FALSE(G::Get_eMetaData(L"", &e));
  EXPECT_FALSE(G::Get_eMetaData(nullptr, &e));
  EXPECT_EQ(e, QV_METADATA_ALBUM);
}

TEST(QvGenericUtilsDocument, OrganizerColumnsParseLongNamesOnly) {
  // The blank column is named by one space, not by empty text, in both the long and the short
  // form.
  EXPECT_EQ(G::Get_wszOrganizeColumn(QV_ORGANIZECOLUMN_BLANK, false), L" ");
  EXPECT_EQ(G::Get_wszOrganizeColumn(QV_ORGANIZECOLUMN_BLANK, true), L" ");
  EXPECT_EQ(G::Get_wszOrganizeColumn(QV_ORGANIZECOLUMN_PANELS, true), L"Ct");
  EXPECT_EQ(G::Get_wszOrganizeColumn(QV_ORGANIZECOLUMN_DATE_MODIFIED, false), L"Date Modified");
  EXPECT_EQ(G::Get_wszOrganizeColumn(QV_ORGANIZECOLUMN_ABOUT, true), L"About");
  // The lambdas fix the flag to false, so the names that go round are the long ones.
  ExpectRoundTrip<qvOrganizeColumn>(QV_ORGANIZECOLUMN_COUNT,
                                    [](qvOrganizeColumn e) { return G::Get_wszOrganizeColumn(e, false); },
                                    [](const wchar_t* w) { return G::Get_eOrganizeColumn(w, false); });
  // A short name is not recognised even when the flag asks for short names; the answer is the
  // blank column as fallback. Long names still parse with the flag set, as the next check shows.
  EXPECT_EQ(G::Get_eOrganizeColumn(L"Nm", true), QV_ORGANIZECOLUMN_BLANK);
  EXPECT_EQ(G::Get_eOrganizeColumn(L"dAtE mOdIfIeD", true), QV_ORGANIZECOLUMN_DATE_MODIFIED);
}

TEST(QvGenericUtilsDocument, LanguagesWordsAndSearchResults) {
  EXPECT_EQ(G::Get_wszLanguage(QV_LANGUAGE_ENGLISH), L"English");
  EXPECT_EQ(G::Get_wszLanguage(QV_LANGUAGE_HEBREW), L"Hebrew");
  EXPECT_EQ(G::Get_wszLanguage(QV_LANGUAGE_ESTONIAN), L"Estonian");
  EXPECT_EQ(G::Get_wszLanguage(QV_LANGUAGE_COUNT), L"");
  EXPECT_EQ(G::Get_wszWord(QV_WORD_UNKNOWN), L"Unknown");
  EXPECT_EQ(G::Get_wszWord(QV_WORD_ADVERB), L"Adverb");
  EXPECT_EQ(G::Get_wszSearchResult(QV_SEARCHRESULT_KEY), L"Key");
  EXPECT_EQ(G::Get_wszSearchResult(QV_SEARCHRESULT_ITEM), L"Item");
}

TEST(QvGenericUtilsDocument, SearchTermsParseByLongNameOrShortcut) {
  EXPECT_EQ(G::Get_wszSearchTerm(QV_SEARCHTERM_KEYS), L"Key(s)");
  EXPECT_EQ(G::Get_wszSearchTerm(QV_SEARCHTERM_SEARCH_HELP), L"Search Help");
  EXPECT_EQ(G::Get_wszSearchTermShortcut(QV_SEARCHTERM_ACTIVE_KEY_CHORDS), L"*");
  EXPECT_EQ(G::Get_wszSearchTermShortcut(QV_SEARCHTERM_ALL_DRUMS_PATTERNS), L"d*");
  for (int v = 0; v < QV_SEARCHTERM_COUNT; ++v) {
    const qvSearchTerm eTerm = static_cast<qvSearchTerm>(v);
    const std::wstring wszShortcut = G::Get_wszSearchTermShortcut(eTerm);
    // Shortcuts are stored in lower case already, so lowering one must change nothing.
    EXPECT_EQ(wszShortcut, Lower(wszShortcut));
    // Long name, lowered long name and shortcut share one parser, so no shortcut may equal another
    // term's name or shortcut. The list's strings live as long as the loop, which keeps the
    // reference valid.
    for (const std::wstring& wsz : {G::Get_wszSearchTerm(eTerm), Lower(G::Get_wszSearchTerm(eTerm)), wszShortcut}) {
      qvSearchTerm e = QV_SEARCHTERM_COUNT;
      ASSERT_TRUE(G::Get_eSearchTerm(wsz, &e)) << wsz;
      EXPECT_EQ(e, v) << wsz;
    }
  }
  qvSearchTerm e = QV_SEARCHTERM_RHYMES;
  EXPECT_FALSE(G::Get_eSearchTerm(L"x", &e));
  EXPECT_FALSE(G::Get_eSearchTerm(L"", &e));
  EXPECT_EQ(e, QV_SEARCHTERM_RHYMES);
}

TEST(QvGenericUtilsDocument, BeatBoxNamesAndTheirFileKeys) {
  EXPECT_EQ(G::Get_wszItemBeat(QV_ITEMBEAT_RELATIVE_TIME), L"Relative Time");
  EXPECT_EQ(G::Get_wszItemBeat(QV_ITEMBEAT_PAD_START), L"Pad Start");
  EXPECT_EQ(G::Get_wszItemBeat(QV_ITEMBEAT_AESTHETIC_MIN), L"Aesthetic Min");
  // Two functions give these names, and they must agree on each row.
  for (int v = 0; v < static_cast<int>(QV_ITEMBEAT_COUNT); ++v)
    EXPECT_EQ(G::Get_wszItemBeat(static_cast<qvItemBeat>(v)), QvItem::Get_wszItemBeat(static_cast<qvItemBeat>(v)));
}

TEST(QvGenericUtilsDocument, ChangeFlags) {
  EXPECT_EQ(G::Get_wszItemChange(QV_ITEMCHANGE_SLIDE_SECTION), L"SLIDE_SECTION");
  EXPECT_EQ(G::Get_wszItemChange(QV_ITEMCHANGE_TRACK_MIDI_TEMPO), L"TRACK_MIDI_TEMPO");
  EXPECT_EQ(G::Get_wszItemChange(QV_ITEMCHANGE_SPANEL_INSTR_BASS), L"SPANEL_INSTR_BASS");
  EXPECT_EQ(G::Get_wszItemChange(QV_ITEMCHANGE_SPANEL_BPM), L"SPANEL_BPM");
  EXPECT_EQ(G::Get_wszItemChange(static_cast<qvItemChange>(QV_ITEMCHANGE_COUNT)), L"");
  // Each flag its own name, a kind a slide plays added to the rows among them.
  std::set<std::wstring> setNames;
  for (int c = 0; c < QV_ITEMCHANGE_COUNT; ++c) {
    const std::wstring wszName = G::Get_wszItemChange(static_cast<qvItemChange>(c));
    EXPECT_FALSE(wszName.empty()) << c;
    // The second part of insert's result is false when the name is already present, so the later
    // of two rows with one name fails and prints its index.
    EXPECT_TRUE(setNames.insert(wszName).second) << c;
  }
}

TEST(QvGenericUtilsItemTypes, ReadsWordsWithTheirSubKinds) {
  // The outputs are shared by the three calls below and start at values that differ from the
  // results, except the staff, which none of these words may change.
  qvSection eSection = QV_SECTION_VERSE;
  qvSectionTrack eTrack = QV_SECTIONTRACK_LYRICS;
  qvStaff eStaff = QV_STAFF_BASS_CLEF;
  // The null argument shows that a sub-kind the caller does not want can be left out.
  EXPECT_EQ(G::Get_eItemType(L"Pre-Chorus", &eSection, &eTrack, nullptr, &eStaff), QV_ITEMTYPE_SECTION);
  EXPECT_EQ(eSection, 2);
  EXPECT_EQ(G::Get_eItemType(L"voxnote", &eSection, &eTrack, nullptr, &eStaff), QV_ITEMTYPE_NOTE);
  EXPECT_EQ(eTrack, 1);
  EXPECT_EQ(G::Get_eItemType(L"notegroup", &eSection, &eTrack, nullptr, &eStaff), QV_ITEMTYPE_NOTE_GROUP);
  EXPECT_EQ(eStaff, QV_STAFF_BASS_CLEF);
  // Display text with a blank is not an element word; the same words joined and in lower case are.
  EXPECT_EQ(G::Get_eItemType(L"Media Entry"), QV_ITEMTYPE_NONE);
  EXPECT_EQ(G::Get_eItemType(L"mediaentry"), QV_ITEMTYPE_MEDIA_ENTRY);
}

// A section's element is named after its kind: the lowered long name of the section.
TEST(QvGenericUtilsItemTypes, SectionElementsAreNamedByTheSectionKind) {
  for (int v = 0; v < QV_SECTION_COUNT; ++v) {
    const std::wstring wszName = QvMusicUtils::Get_wszSection(static_cast<qvSection>(v), false);
    // Starts outside the valid range, so a match that forgot to report the section kind would
    // fail.
    qvSection eSection = QV_SECTION_COUNT;
    EXPECT_EQ(G::Get_eItemType(Lower(wszName).c_str(), &eSection), QV_ITEMTYPE_SECTION) << wszName;
    EXPECT_EQ(eSection, v) << wszName;
  }
}

TEST(QvGenericUtilsItemTypes, WriterNameOfAnItem) {
  // The name depends on the track too: a chord has one on the guitar chord track and none on the
  // vocal melody track.
  EXPECT_EQ(G::Get_wszItemType(Item(QV_ITEMTYPE_CHORD), QV_SECTIONTRACK_GTR_CHORDS, kStep0),
            L"guitarchord");
  EXPECT_EQ(G::Get_wszItemType(Item(QV_ITEMTYPE_CHORD), QV_SECTIONTRACK_VOX_MELODY, kStep0),
            L"");
  // A point keeps its plain name on the bass track, even with step 9.
  EXPECT_EQ(G::Get_wszItemType(Item(QV_ITEMTYPE_POINT), QV_SECTIONTRACK_BASS_LINE, static_cast<qvPatternStep>(9)),
            L"point");
  EXPECT_EQ(G::Get_wszItemType(nullptr, QV_SECTIONTRACK_LYRICS, kStep0), L"");
}

TEST(QvGenericUtilsItemTypes, FrameLayers) {
  EXPECT_EQ(G::Get_eItemType_To_eFrameLayer(QV_ITEMTYPE_GEOMETRY), QV_FRAMELAYER_3D_INSTRUMENT);
  EXPECT_EQ(G::Get_eItemType_To_eFrameLayer(QV_ITEMTYPE_CANVAS), QV_FRAMELAYER_BACK);
  EXPECT_EQ(G::Get_eItemType_To_eFrameLayer(QV_ITEMTYPE_CELL), QV_FRAMELAYER_FRONT);
  // An item type with no layer of its own goes to the front.
  EXPECT_EQ(G::Get_eItemType_To_eFrameLayer(QV_ITEMTYPE_NONE), QV_FRAMELAYER_FRONT);
}

// A stand-in for the document root's image kinds, so the vocabulary is tested on its own.
class QvImageKindHost : public QvGenericHost {
public:
  // The null test comes first because the second condition dereferences the item. On false the
  // output stays as the caller set it; any image item is reported as a movie.
  bool Get_eImageKind(const boost::shared_ptr<QvItem>& spItem, qvImage& eImage) override {
    if (!spItem || spItem->Get_eItemType() != QV_ITEMTYPE_IMAGE) return false;
    eImage = QV_IMAGE_MOVIE;
    return true;
  }
};

TEST(QvGenericUtilsItemTypes, MediaOfAnItem) {
  qvImage eImage = QV_IMAGE_VECTOR;
  EXPECT_EQ(G::Get_eMedia(Item(QV_ITEMTYPE_IMAGE), &eImage), QV_MEDIA_IMAGE);
  EXPECT_EQ(eImage, QV_IMAGE_VECTOR) << "the default host knows no image objects";
  EXPECT_EQ(G::Get_eMedia(Item(QV_ITEMTYPE_AUDIO), &eImage), QV_MEDIA_AUDIO);
  EXPECT_EQ(G::Get_eMedia(Item(QV_ITEMTYPE_MIDI), &eImage), QV_MEDIA_MIDI);
  // Geometry has no media kind and falls back to the slide. So do a notation item, although a
  // notation medium exists, and a null item.
  EXPECT_EQ(G::Get_eMedia(Item(QV_ITEMTYPE_GEOMETRY), &eImage), QV_MEDIA_SLIDE);
  EXPECT_EQ(G::Get_eMedia(Item(QV_ITEMTYPE_NOTATION), nullptr), QV_MEDIA_SLIDE);
  EXPECT_EQ(G::Get_eMedia(boost::shared_ptr<QvItem>(), &eImage), QV_MEDIA_SLIDE);

  // Kept in a named variable so that it lasts to the end of the test; a temporary would be gone
  // before the checks that follow.
  const QvScopedHost<QvGenericHost> scopedGenericHost(boost::make_shared<QvImageKindHost>());
  // The host has an image kind to report here, but the caller passes no place for it, and the
  // medium must still come back.
  EXPECT_EQ(G::Get_eMedia(Item(QV_ITEMTYPE_IMAGE), nullptr), QV_MEDIA_IMAGE);
  EXPECT_EQ(G::Get_eMedia(Item(QV_ITEMTYPE_IMAGE), &eImage), QV_MEDIA_IMAGE);
  EXPECT_EQ(eImage, QV_IMAGE_MOVIE);
}

}  // namespace

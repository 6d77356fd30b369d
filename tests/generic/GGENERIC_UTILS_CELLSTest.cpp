/*
 * Checks the tables that turn enumerators into display names, and the lookups built on them: skin
 * elements, instruments, focus presets, slide templates and text sizes. Some tables are sampled
 * with a few entries, while others are walked from 0 to their COUNT value, which needs enumerators
 * without gaps. COUNT itself stands for a value outside the table and gives an empty name where it
 * is tried. Text parsers are checked against the name functions they reverse. Names are compared
 * letter for letter, so a changed label has to be changed here as well.
 */
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_UTILS.h"
#include "music/GMUSIC_UTILS.h"

#include <gtest/gtest.h>

#include "GGENERIC_NameTableChecks.h"

#include <cwctype>
#include <set>

namespace {

using namespace QvNameTableChecks;

using G = QvGenericUtils;

TEST(QvGenericUtilsCells, CellKindsInBothForms) {
  EXPECT_EQ(G::Get_wszSlideCell(QV_SLIDECELL_TEXT, false), L"Text");
  EXPECT_EQ(G::Get_wszSlideCell(QV_SLIDECELL_MOVIE_IMAGE, true), L"Image");
  // The flag chooses another wording, not always a shorter one: here true gives the longer name,
  // while for the generated exercise below it gives the abbreviation.
  EXPECT_EQ(G::Get_wszSlideCell(QV_SLIDECELL_2D_GUITAR, true), L"2D Guitar Fretboard");
  EXPECT_EQ(G::Get_wszSlideCell(QV_SLIDECELL_2D_GUITAR, false), L"2D Guitar");
  // With the flag set, three kinds share one label, so that text cannot tell which instrument is
  // meant. The other form, tested next, keeps them apart.
  for (qvSlideCell e : {QV_SLIDECELL_KEYBOARD_NOTATION, QV_SLIDECELL_GUITAR_NOTATION, QV_SLIDECELL_BASS_NOTATION})
    EXPECT_EQ(G::Get_wszSlideCell(e, true), L"Notation");
  EXPECT_EQ(G::Get_wszSlideCell(QV_SLIDECELL_BASS_NOTATION, false), L"Bass Notation");
  EXPECT_EQ(G::Get_wszSlideCell(QV_SLIDECELL_GROUP, false), L"Group");
  // COUNT is no cell kind; the lookup answers with empty text instead of reading past its table.
  EXPECT_EQ(G::Get_wszSlideCell(QV_SLIDECELL_COUNT, true), L"");
  EXPECT_EQ(G::Get_wszCreatedSlideCell(QV_CREATEDSLIDECELL_TEXT), L"Text");
  EXPECT_EQ(G::Get_wszCreatedSlideCell(QV_CREATEDSLIDECELL_TABLE_INTERVAL), L"Table Interval");
  EXPECT_EQ(G::Get_wszCreatedSlideCell(QV_CREATEDSLIDECELL_SHAPE), L"Shape");
  EXPECT_EQ(G::Get_wszCellPurpose(QV_CELLPURPOSE_GENERATED_EXERCISE, true), L"Gen Ex");
  EXPECT_EQ(G::Get_wszCellPurpose(QV_CELLPURPOSE_GENERATED_EXERCISE, false), L"Generated Exercise");
  EXPECT_EQ(G::Get_wszCellPurpose(QV_CELLPURPOSE_NORMAL, true), L"Normal");
  EXPECT_EQ(G::Get_wszCellPurpose(QV_CELLPURPOSE_NORMAL, false), L"Normal");
}

TEST(QvGenericUtilsCells, BackgroundsAndTheirSkinElements) {
  // One row holds a background, its display name and the number of the skin element that draws it.
  const struct {
    qvCellBackground e;
    const wchar_t* wszName;
    int iSkin;
  } rows[] = {{QV_CELLBACKGROUND_NONE, L"None", 72},           {QV_CELLBACKGROUND_HUD_BLACK, L"HUD Black", 72},
              {QV_CELLBACKGROUND_HUD_WHITE, L"HUD White", 1},     {QV_CELLBACKGROUND_SHADED_BLUE, L"Shaded Blue", 115},
              {QV_CELLBACKGROUND_FLAT_GREY, L"Flat Grey", 117},   {QV_CELLBACKGROUND_LIGHT_GREY, L"Light Grey", 85},
              {QV_CELLBACKGROUND_OUTLINE_WHITE, L"Outline White", 114}};
  for (const auto& r : rows) {
    EXPECT_EQ(G::Get_wszCellBackground(r.e), r.wszName);
    // The cast to int lets the table hold plain numbers, so renumbering the skin elements makes
    // this check fail even if every name still matches.
    EXPECT_EQ(static_cast<int>(G::Get_eCellBackground_To_eGLSubTexture(r.e)), r.iSkin) << r.wszName;
  }
}

TEST(QvGenericUtilsCells, PointerAndSlideVocabularies) {
  EXPECT_EQ(G::Get_wszSlidePointer(QV_SLIDEPOINTER_CIRCLING), L"Circling");
  EXPECT_EQ(G::Get_wszArrowShape(QV_ARROWSHAPE_THICK), L"Thick");
  EXPECT_EQ(G::Get_wszCirclingShape(QV_CIRCLINGSHAPE_SQUARE), L"Square");
  EXPECT_EQ(G::Get_wszDirection(QV_DIRECTION_RIGHT), L"Right");
  EXPECT_EQ(G::Get_wszDirection(QV_DIRECTION_PAGE_DOWN), L"Page Down");
  EXPECT_EQ(G::Get_wszStepNumber(QV_STEPNUMBER_NONE), L"None");
  // The enumerator's value is the step it names, from 1 to 24. An enumerator inserted among them
  // would shift the later ones and break the match between value and text.
  for (int v = 1; v <= 24; ++v) EXPECT_EQ(G::Get_wszStepNumber(static_cast<qvStepNumber>(v)), std::to_wstring(v));
  EXPECT_EQ(G::Get_wszStepNumber(QV_STEPNUMBER_COUNT), L"");
  EXPECT_EQ(G::Get_wszSlideNumberColor(QV_SLIDENUMBERCOLOR_WHITE), L"White");
  EXPECT_EQ(G::Get_wszDexterity(QV_DEXTERITY_LEFT_HANDED), L"Left Handed");
  EXPECT_EQ(G::Get_wszStepSign(QV_STEPSIGN_PLUS), L"Plus");
  EXPECT_EQ(G::Get_wszStepSign(QV_STEPSIGN_END), L"End");
  EXPECT_EQ(G::Get_wszAxisDir(QV_AXISDIR_X), L"X");
  // A negative axis is written with a sign, not with the word used in the enumerator.
  EXPECT_EQ(G::Get_wszAxisDir(QV_AXISDIR_MINUS_Z), L"-Z");
}

TEST(QvGenericUtilsCells, TemplatesNameTheirInstrumentAndFocus) {
  // One row gives a template with everything derived from it: name, instrument, focus preset and
  // type. The focus is listed by name, so the table does not depend on the preset's position in
  // its list.
  const struct {
    qvSlideTemplate e;
    const wchar_t* wszName;
    qvInstrument eInstrument;
    const wchar_t* wszFocus;
    qvSlideTemplateType eType;
  } rows[] = {
      {QV_SLIDETEMPLATE_TITLE_GUITAR, L"Title + Guitar", QV_INSTRUMENT_GUITAR, L"All Vertical", QV_SLIDETEMPLATETYPE_TITLE_AUDIO},
      {QV_SLIDETEMPLATE_TITLE_KEYBOARD, L"Title + Keyboard", QV_INSTRUMENT_KEYBOARD, L"All Iso Left", QV_SLIDETEMPLATETYPE_TITLE_AUDIO},
      {QV_SLIDETEMPLATE_TITLE_BASS, L"Title + Bass", QV_INSTRUMENT_BASS, L"All Vertical", QV_SLIDETEMPLATETYPE_TITLE_AUDIO},
      {QV_SLIDETEMPLATE_MOVIE_GUITAR, L"Movie + Guitar", QV_INSTRUMENT_GUITAR, L"All Neck", QV_SLIDETEMPLATETYPE_MOVIE},
      {QV_SLIDETEMPLATE_MOVIE_KEYBOARD, L"Movie + Keyboard", QV_INSTRUMENT_KEYBOARD, L"All Top Horizontal", QV_SLIDETEMPLATETYPE_MOVIE},
      {QV_SLIDETEMPLATE_MOVIE_BASS, L"Movie + Bass", QV_INSTRUMENT_BASS, L"All Neck", QV_SLIDETEMPLATETYPE_MOVIE},
      {QV_SLIDETEMPLATE_AUDIO_GUITAR, L"Audio + Guitar", QV_INSTRUMENT_GUITAR, L"All Body - High", QV_SLIDETEMPLATETYPE_TITLE_AUDIO},
      {QV_SLIDETEMPLATE_AUDIO_KEYBOARD, L"Audio + Keyboard", QV_INSTRUMENT_KEYBOARD, L"All Top Horz High", QV_SLIDETEMPLATETYPE_TITLE_AUDIO},
      {QV_SLIDETEMPLATE_AUDIO_BASS, L"Audio + Bass", QV_INSTRUMENT_BASS, L"All Body - High", QV_SLIDETEMPLATETYPE_TITLE_AUDIO},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(G::Get_wszSlideTemplate(r.e), r.wszName);
    EXPECT_EQ(G::Get_eSlideTemplate_To_eInstrument(r.e), r.eInstrument) << r.wszName;
    EXPECT_EQ(G::Get_eSlideTemplateType(r.e), r.eType) << r.wszName;
    // The focus index is read in the preset list of the template's own instrument.
    const unsigned zi = G::Get_ziInstrFocus(r.e);
    const std::wstring wszFocus = r.eInstrument == QV_INSTRUMENT_KEYBOARD
                                      ? QvGeoUtils::Get_wszKeyboardFocus(static_cast<qvKeyboardFocus>(zi), false)
                                      : QvGeoUtils::Get_wszStringedFocus(static_cast<qvStringedFocus>(zi), false);
    EXPECT_EQ(wszFocus, r.wszFocus) << r.wszName;
    // A template's own type and instrument lead back to it, except the Title ones (which become Audio).
    const qvSlideTemplate eBack = G::Get_eSlideTemplate(r.eType, r.eInstrument);
    // Type and instrument survive the way back even for the Title rows. Title + Guitar has the
    // type it shares with Audio + Guitar, comes back as the latter, and still answers guitar and
    // that same type.
    EXPECT_EQ(G::Get_eSlideTemplate_To_eInstrument(eBack), r.eInstrument);
    EXPECT_EQ(G::Get_eSlideTemplateType(eBack), r.eType);
    // Relies on the order of the enumerators: the Title templates must come before the first Movie
    // one. A Title template added further down would enter this branch and fail.
    if (r.e >= QV_SLIDETEMPLATE_MOVIE_GUITAR) {
      EXPECT_EQ(eBack, r.e);
    }
  }
}

TEST(QvGenericUtilsCells, TemplateForATypeAndInstrument) {
  // Drums have no template of their own, so the keyboard's audio template is used.
  EXPECT_EQ(G::Get_eSlideTemplate(QV_SLIDETEMPLATETYPE_TITLE_AUDIO, QV_INSTRUMENT_DRUMS), QV_SLIDETEMPLATE_AUDIO_KEYBOARD);
  // The fallback drops the requested type too: a movie for a trombone becomes an audio template,
  // not Movie + Keyboard. A caller that needs the type kept has to check the result.
  EXPECT_EQ(G::Get_eSlideTemplate(QV_SLIDETEMPLATETYPE_MOVIE, QV_INSTRUMENT_TROMBONE), QV_SLIDETEMPLATE_AUDIO_KEYBOARD);
  // A ukulele is not treated as a guitar, although both have strings.
  EXPECT_EQ(G::Get_eSlideTemplate(QV_SLIDETEMPLATETYPE_MOVIE, QV_INSTRUMENT_UKULELE), QV_SLIDETEMPLATE_AUDIO_KEYBOARD);
  // Changing the instrument of a Title template goes through its type, so Title + Guitar moved to
  // the keyboard becomes Audio + Keyboard. This is a regular match, not the fallback.
  EXPECT_EQ(G::Get_eSlideTemplate(G::Get_eSlideTemplateType(QV_SLIDETEMPLATE_TITLE_GUITAR), QV_INSTRUMENT_KEYBOARD),
            QV_SLIDETEMPLATE_AUDIO_KEYBOARD);
  // The bass has a movie template, so here the type is kept.
  EXPECT_EQ(G::Get_eSlideTemplate(QV_SLIDETEMPLATETYPE_MOVIE, QV_INSTRUMENT_BASS), QV_SLIDETEMPLATE_MOVIE_BASS);
}

TEST(QvGenericUtilsCells, InstrumentOfACellKind) {
  // Walks every kind, so a newly added one is checked without a change here, provided that its
  // name follows the rule below.
  for (int v = 0; v < QV_SLIDECELL_COUNT; ++v) {
    const qvSlideCell e = static_cast<qvSlideCell>(v);
    // The form without the flag is needed: with it the notation cells are all called Notation, and
    // their instrument could not be found in the name.
    const std::wstring wsz = G::Get_wszSlideCell(e, false);
    // The expected instrument is read from the name: Guitar first, then Bass, and the keyboard for
    // all the rest. Kinds without an instrument, such as Text and Group, therefore count as
    // keyboard cells.
    const qvInstrument eExpected = wsz.find(L"Guitar") != std::wstring::npos ? QV_INSTRUMENT_GUITAR
                                   : wsz.find(L"Bass") != std::wstring::npos ? QV_INSTRUMENT_BASS
                                                                             : QV_INSTRUMENT_KEYBOARD;
    EXPECT_EQ(G::Get_eSlideCell_To_eInstrument(e), eExpected) << wsz;
  }
}

// These tables are sampled, not walked, so a newly added name is checked only once it gets a line
// here.
TEST(QvGenericUtilsCells, DrawingVocabularies) {
  EXPECT_EQ(G::Get_wszDrawingBlend(QV_DRAWINGBLEND_ALPHA), L"Alpha");
  EXPECT_EQ(G::Get_wszDrawingBlend(QV_DRAWINGBLEND_MULTIPLY), L"Multiply");
  EXPECT_EQ(G::Get_wszDrawingBlend(QV_DRAWINGBLEND_CONTRAST), L"Contras");
  // The value past the last blend has no name and gives empty text.
  EXPECT_EQ(G::Get_wszDrawingBlend(QV_DRAWINGBLEND_COUNT), L"");
  EXPECT_EQ(G::Get_wszDrawingLineCap(QV_DRAWINGLINECAP_ROUND), L"Round");
  EXPECT_EQ(G::Get_wszDrawingLineJoint(QV_DRAWINGLINEJOINT_BEVEL), L"Bevel");
  EXPECT_EQ(G::Get_wszDrawingEffect(QV_DRAWINGEFFECT_OUTER_SHADOW), L"Outer Shadow");
  EXPECT_EQ(G::Get_wszDrawingStatus(QV_DRAWINGSTATUS_CURVE), L"Curve");
  EXPECT_EQ(G::Get_wszLayerRoot(QV_LAYERROOT_EFFECT), L"Effect");
  EXPECT_EQ(G::Get_wszPathPart(QV_PATHPART_STROKE), L"Stroke");
  EXPECT_EQ(G::Get_wszDrawingFill(QV_DRAWINGFILL_IMAGE), L"Image");
  // None is a real entry with a name of its own, unlike a COUNT value, so a list filled from this
  // table shows it as a choice.
  EXPECT_EQ(G::Get_wszDrawingShape(QV_DRAWINGSHAPE_NONE), L"None");
  EXPECT_EQ(G::Get_wszDrawingShape(QV_DRAWINGSHAPE_TAURUS), L"Taurus");
  EXPECT_EQ(G::Get_wszDrawingShape(QV_DRAWINGSHAPE_POLYGON), L"Polygon");
  EXPECT_EQ(G::Get_wszDrawingShadow(QV_DRAWINGSHADOW_RADIATE_SHADOW), L"Radiate Shadow");
  EXPECT_EQ(G::Get_wszDrawingArrange(QV_DRAWINGARRANGE_BRING_TO_FRONT), L"Bring to Front");
  EXPECT_EQ(G::Get_wszDrawingArrange(QV_DRAWINGARRANGE_SEND_TO_BACK), L"Send to Back");
  EXPECT_EQ(G::Get_wszImageShape(QV_IMAGESHAPE_ROUND_RECTANGLE), L"Round Rectangle");
  EXPECT_EQ(G::Get_wszStipplePattern(QV_STIPPLEPATTERN_NONE), L"None");
  EXPECT_EQ(G::Get_wszStipplePattern(QV_STIPPLEPATTERN_STEEL_LIGHT), L"Steel Light");
  EXPECT_EQ(G::Get_wszStipplePattern(QV_STIPPLEPATTERN_DOTTED_GRID), L"Dotted Drid");
  EXPECT_EQ(G::Get_wszStipplePattern(QV_STIPPLEPATTERN_BLACK), L"Black");
}

TEST(QvGenericUtilsCells, TextSizesAreNamedByTheirSize) {
  // The sizes are not evenly spaced, so the size in points cannot be worked out from the
  // enumerator's position; these samples tie enumerators to their sizes.
  EXPECT_EQ(G::Get_fTextSize(QV_TEXTSIZE_4), 4.0f);
  EXPECT_EQ(G::Get_fTextSize(QV_TEXTSIZE_24), 24.0f);
  EXPECT_EQ(G::Get_fTextSize(QV_TEXTSIZE_40), 40.0f);
  EXPECT_EQ(G::Get_fTextSize(QV_TEXTSIZE_50), 50.0f);
  EXPECT_EQ(G::Get_fTextSize(QV_TEXTSIZE_200), 200.0f);
  // Starting from zero makes the first size prove itself positive; after that each must be greater
  // than the one before, which rules out duplicates and entries out of order.
  float fPrevious = 0.0f;
  for (int v = 0; v < QV_TEXTSIZE_COUNT; ++v) {
    const qvTextSize e = static_cast<qvTextSize>(v);
    EXPECT_GT(G::Get_fTextSize(e), fPrevious);
    fPrevious = G::Get_fTextSize(e);
    // The name is the size as a whole number, without decimals: 24.0 is named 24.
    EXPECT_EQ(G::Get_wszTextSize(e), std::to_wstring(static_cast<int>(G::Get_fTextSize(e))));
  }
  EXPECT_EQ(G::Get_wszTextSize(QV_TEXTSIZE_COUNT), L"");
  // Outside the table the size is 0, which no real entry has, so a caller can tell the two apart.
  EXPECT_EQ(G::Get_fTextSize(QV_TEXTSIZE_COUNT), 0.0f);
}

TEST(QvGenericUtilsCells, TextVocabularies) {
  EXPECT_EQ(G::Get_wszTextAuto(QV_TEXTAUTO_CUSTOM), L"Custom");
  EXPECT_EQ(G::Get_wszTextAuto(QV_TEXTAUTO_TIME_SIGNATURE), L"Time Signature");
  EXPECT_EQ(G::Get_wszTextAuto(QV_TEXTAUTO_SYMBOL), L"Symbol");
  EXPECT_EQ(G::Get_wszTextFilter(QV_TEXTFILTER_NORMAL), L"Normal");
  EXPECT_EQ(G::Get_wszTextElement(QV_TEXTELEMENT_TEMPO), L"Tempo");
  EXPECT_EQ(G::Get_wszTextElement(QV_TEXTELEMENT_CHORD), L"Chord");
  // Capitals matter in the written name, but the parser tested further down also accepts it in
  // lower case.
  EXPECT_EQ(G::Get_wszTextElement(QV_TEXTELEMENT_BPM_DIAGRAM), L"BPM Diagram");
  EXPECT_EQ(G::Get_wszStringData(QV_STRINGDATA_DATE), L"Date");
}

TEST(QvGenericUtilsCells, TextParsersIgnoreCaseAndOuterWhiteSpace) {
  // Each call hands over a vocabulary's count, its name function and its parser, so names and
  // parser are checked against each other. A parser that ignores case and outer blanks can be
  // added with one more line.
  ExpectTrimmedParser<qvTextBracket>(QV_TEXTBRACKET_COUNT, G::Get_wszTextBracket, G::Get_eTextBracket);
  ExpectTrimmedParser<qvTextCase>(QV_TEXTCASE_COUNT, G::Get_wszTextCase, G::Get_eTextCase);
  ExpectTrimmedParser<qvTextAlign>(QV_TEXTALIGN_COUNT, G::Get_wszTextAlign, G::Get_eTextAlign);
  ExpectTrimmedParser<qvTextElement>(QV_TEXTELEMENT_COUNT, G::Get_wszTextElement, G::Get_eTextElement);
  ExpectTrimmedParser<qvStringData>(QV_STRINGDATA_COUNT, G::Get_wszStringData, G::Get_eStringData);

  qvTextCase eCase = QV_TEXTCASE_NONE;
  // Only outer blanks are forgiven: a space in place of the hyphen is a different name. The same
  // word with its hyphen and blanks around it is accepted next.
  EXPECT_FALSE(G::Get_eTextCase(L"upper case", &eCase));
  EXPECT_TRUE(G::Get_eTextCase(L" upper-case ", &eCase));
  EXPECT_EQ(eCase, QV_TEXTCASE_UPPER);
  qvTextAlign eAlign = QV_TEXTALIGN_LEFT;
  EXPECT_TRUE(G::Get_eTextAlign(L"  JUSTIFIED  ", &eAlign));
  EXPECT_EQ(eAlign, QV_TEXTALIGN_JUSTIFIED);
  // The failed call must leave the value from the successful one before it, so a caller can set a
  // default first and ignore an unknown text.
  EXPECT_FALSE(G::Get_eTextAlign(L"center", &eAlign));
  EXPECT_EQ(eAlign, QV_TEXTALIGN_JUSTIFIED);
  qvTextElement eElement = QV_TEXTELEMENT_TEMPO;
  // The blank inside a name of two words has to be there; only the case of the letters is free.
  EXPECT_TRUE(G::Get_eTextElement(L"bpm diagram", &eElement));
  EXPECT_EQ(eElement, QV_TEXTELEMENT_BPM_DIAGRAM);
  qvStringData eData = QV_STRINGDATA_TITLE;
  EXPECT_TRUE(G::Get_eStringData(L"DATE", &eData));
  EXPECT_EQ(eData, QV_STRINGDATA_DATE);
}

// A text cell offers the notation symbols as its text symbols, in both forms.
TEST(QvGenericUtilsCells, TextSymbolsAreTheNotationSymbols) {
  // One row is a symbol, the form asked for and the exact text expected.
  struct qvCase {
    qvNotationSymbol eSymbol;
    bool bShort;
    const wchar_t* wszText;
  };
  // Symbols given as numbers are cast from their position in the enumeration, so inserting a
  // symbol before them changes what those rows test. Blanks count in the short forms: a quarter is
  // a single blank, not empty text, and symbol 66 begins with one. Symbols 67 and 50 share a name,
  // so the name cannot be turned back into one symbol.
  const qvCase cases[] = {
      {QV_NOTATIONSYMBOL_NONE, false, L"None"},        {QV_NOTATIONSYMBOL_QUARTER, false, L"Quarter"},
      {QV_NOTATIONSYMBOL_QUARTER, true, L" "},         {QV_NOTATIONSYMBOL_HAMMER_ON, true, L"h"},
      {qvNotationSymbol(62), true, L"\\"},           {qvNotationSymbol(66), true, L" S"},
      {QV_NOTATIONSYMBOL_PICK_SLIDE, false, L"pick slide"}, {QV_NOTATIONSYMBOL_PICK_SLIDE, true, L"\u00B7/."},
      {qvNotationSymbol(67), false, L"Natural Harmonic"}, {qvNotationSymbol(50), false, L"Natural Harmonic"},
  };
  // The symbol's number is printed on failure, which tells apart rows that expect the same text.
  for (const qvCase& c : cases) EXPECT_EQ(G::Get_wszTextSymbol(c.eSymbol, c.bShort), c.wszText) << c.eSymbol;
  EXPECT_EQ(G::Get_wszTextSymbol(QV_NOTATIONSYMBOL_COUNT, false), L"");
}

}  // namespace

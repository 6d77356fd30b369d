// QvGenericUtils: the names and text forms of the generic values: the name tables and parsers of
// the generic enums (grouped by topic in the GGENERIC_ENUMS_*.h headers), the element words of the
// native files, and the text forms of composite values; the string helpers come from
// QvGenericUtilsParser.
#pragma once

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/base/GGENERIC_ENUMS_EXERCISE.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "geometry/GSITEM_TYPES.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <string_view>
#include <vector>

class QvColorRgba;
class QvItem;
class QvMatrix4f;
class QvVector4f;

// Enums of other vocabularies that pass through here; each owner declares the same fixed type.
enum qvSection : int;
enum qvPatternStep : int;
enum qvStaff : int;
enum qvNotationSymbol : int;
enum qvFrameLayer : int;
enum qvInstrument : int;
enum qvUIControl : int;
enum qvGeoDrawMode : int;
// The UI skin's sub-images, numbered by the widget layer.
enum qvGLSubTexture : int;

class QvGenericUtils : public QvGenericUtilsParser {
public:
  // ---- Document vocabulary (GGENERIC_UTILS_DOCUMENT.cpp) --------------------------------------------
  // Names follow one rule: a value outside its enum gives the empty string. The defaulting parsers
  // (Get_eMedia ... Get_eOrganizeColumn) lower the text's case, trim nothing, and give value 0 when
  // no name matches.

  // The media name does not depend on the image kind.
  static std::wstring Get_wszMedia(qvMedia eMedia, qvImage eImage = QV_IMAGE_BITMAP);
  // A media name tells no image kind: *peImage is never written.
  static qvMedia Get_eMedia(const wchar_t* wszText, qvImage* peImage = nullptr);
  static std::wstring Get_wszImage(qvImage eImage);
  static qvImage Get_eImage(const wchar_t* wszText);
  // The name of a project's presentation mode.
  static std::wstring Get_wszProject(qvPresentation ePresentation);
  static qvPresentation Get_ePresentation(const wchar_t* wszText);
  static std::wstring Get_wszRenderScope(qvRenderScope eScope);
  static qvRenderScope Get_eRenderScope(const wchar_t* wszText);
  // "None" or that many stars with bStars, else "0 star", "1 star", "2 stars" ...
  static std::wstring Get_wszRating(qvRating eRating, bool bStars);
  static std::wstring Get_wszTagKind(qvTagKind eKind);
  static std::wstring Get_wszMetaData(qvMetaData eKey);
  // Any case, blanks at the ends ignored; false (nothing written) for no key.
  static bool Get_eMetaData(const wchar_t* wszText, qvMetaData* peKey);
  static std::wstring Get_wszOrganizeColumn(qvOrganizeColumn eColumn, bool bShort);
  // Reads long names only, whatever the flag.
  static qvOrganizeColumn Get_eOrganizeColumn(const wchar_t* wszText, bool bShort = false);
  static std::wstring Get_wszLanguage(qvLanguage eLanguage);
  static std::wstring Get_wszWord(qvWord eWord);
  static std::wstring Get_wszSearchResult(qvSearchResult eResult);
  static std::wstring Get_wszSearchTerm(qvSearchTerm eTerm);
  static std::wstring Get_wszSearchTermShortcut(qvSearchTerm eTerm);
  // A long name in any case or a shortcut, blanks at the ends ignored; false (nothing written)
  // for neither.
  static bool Get_eSearchTerm(const std::wstring& wszText, qvSearchTerm* peTerm);
  static std::wstring Get_wszItemBeat(qvItemBeat eBeat);
  static std::wstring Get_wszItemChange(qvItemChange eChange);

  // ---- Item-type keys (GGENERIC_UTILS_DOCUMENT.cpp) ---------------------------------------------
  // The item type of an element word of the native files (see QvItemKeys): the case is lowered,
  // nothing trimmed, QV_ITEMTYPE_NONE for no word. Section words write their section kind, track
  // words their section track, through non-null pointers; the pattern step and the staff are never
  // written.
  static qvItemType Get_eItemType(const wchar_t* wszText, qvSection* peSection = nullptr,
                                  qvSectionTrack* peSectionTrack = nullptr, qvPatternStep* pePatternStep = nullptr,
                                  qvStaff* peStaff = nullptr);
  // The element name of the item's type, chosen by the section track for the per-track types;
  // empty for a null item or a type the writer does not name. The pattern step is not used.
  static std::wstring Get_wszItemType(const boost::shared_ptr<QvItem>& spItem, qvSectionTrack eSectionTrack,
                                      qvPatternStep ePatternStep);
  // 3D/Instrument for geometry, Back for a canvas, Front for everything else.
  static qvFrameLayer Get_eItemType_To_eFrameLayer(qvItemType eType);
  // The media kind that holds such an item: Image, Audio, MIDI, else Slide (a null item too). For
  // an image object the image kind is written through a non-null peImage.
  static qvMedia Get_eMedia(const boost::shared_ptr<QvItem>& spItem, qvImage* peImage);

  // ---- Movie, slide-show and snapshot vocabulary (GGENERIC_UTILS_MOVIE.cpp) ---------------------
  // The enumerator-style key with bKey (whatever bShort), else the short name, else the menu label
  // ("SD PAL DV \t\t- 720 x 576").
  static std::wstring Get_wszMovieResolution(qvMovieResolution eResolution, bool bShort, bool bKey);
  // Pixel size and frame rate (always 30); a null pointer is skipped, an unknown value writes
  // nothing.
  static void Get_nMovieResolution(qvMovieResolution eResolution, unsigned* pnWidth, unsigned* pnHeight,
                                   unsigned* pnFrameRate);
  static std::wstring Get_wszMovieCompletion(qvMovieCompletion eCompletion);
  // Frames between two preview refreshes: 2 to the power of the value (0 for an unknown value).
  static unsigned Get_nMovieCompletionDivisor(qvMovieCompletion eCompletion);
  static std::wstring Get_wszMoviePostRender(qvMoviePostRender ePostRender);
  static std::wstring Get_wszMovieFormat(qvMovieFormat eFormat);
  static std::wstring Get_wszMovieExportError(qvMovieExportError eError);
  static std::wstring Get_wszWorkMovie(qvWorkMovie eWorkMovie);
  static std::wstring Get_wszMoviePreview(qvMoviePreview ePreview);
  static std::wstring Get_wszSlideShow(qvSlideShow eSlideShow);
  static std::wstring Get_wszSlide(qvSlide eSlide);
  static std::wstring Get_wszSlideTransition(qvSlideTransition eTransition);
  static std::wstring Get_wszSnapshot(qvSnapshot eSnapshot);
  static std::wstring Get_wszSnapshotTransition(qvSnapshotTransition eTransition);
  static std::wstring Get_wszSnapshotMeta(qvSnapshotMeta eMeta);

  // ---- Slide-cell, drawing and text vocabulary (GGENERIC_UTILS_CELLS.cpp) -------------------------
  // bShort picks a cell's own name ("Notation") over the kind popup's ("Guitar Notation").
  static std::wstring Get_wszSlideCell(qvSlideCell eCell, bool bShort);
  static std::wstring Get_wszCreatedSlideCell(qvCreatedSlideCell eCell);
  static std::wstring Get_wszCellPurpose(qvCellPurpose ePurpose, bool bShort);
  static std::wstring Get_wszCellBackground(qvCellBackground eBackground);
  // The skin element that previews a background.
  static qvGLSubTexture Get_eCellBackground_To_eGLSubTexture(qvCellBackground eBackground);
  static std::wstring Get_wszSlidePointer(qvSlidePointer ePointer);
  static std::wstring Get_wszArrowShape(qvArrowShape eShape);
  static std::wstring Get_wszCirclingShape(qvCirclingShape eShape);
  static std::wstring Get_wszDirection(qvDirection eDirection);
  // "None", else the number.
  static std::wstring Get_wszStepNumber(qvStepNumber eStep);
  static std::wstring Get_wszSlideNumberColor(qvSlideNumberColor eColor);
  static std::wstring Get_wszDexterity(qvDexterity eDexterity);
  static std::wstring Get_wszStepSign(qvStepSign eSign);
  static std::wstring Get_wszAxisDir(qvAxisDir eAxis);
  static std::wstring Get_wszSlideTemplate(qvSlideTemplate eTemplate);
  // Guitar for the guitar notation and 2D guitar cells, Bass for the bass ones, else Keyboard.
  static qvInstrument Get_eSlideCell_To_eInstrument(qvSlideCell eCell);
  static qvInstrument Get_eSlideTemplate_To_eInstrument(qvSlideTemplate eTemplate);
  // The template's default camera focus: an index into the keyboard presets for keyboard
  // templates, into the stringed-instrument presets for the others.
  static unsigned Get_ziInstrFocus(qvSlideTemplate eTemplate);
  static qvSlideTemplateType Get_eSlideTemplateType(qvSlideTemplate eTemplate);
  // Its row's set-up panel picture: title icon or layout picture, frame in *pziFrame; none, QV_SUBTEX_NONE, -1.
  static qvGLSubTexture Get_eTemplatePicture(qvSlideTemplate eTemplate, int* pziFrame);
  // The template of that type for the instrument; instruments other than keyboard, guitar and
  // bass give "Audio + Keyboard".
  static qvSlideTemplate Get_eSlideTemplate(qvSlideTemplateType eType, qvInstrument eInstrument);

  static std::wstring Get_wszDrawingBlend(qvDrawingBlend eBlend);
  static std::wstring Get_wszDrawingLineCap(qvDrawingLineCap eCap);
  static std::wstring Get_wszDrawingLineJoint(qvDrawingLineJoint eJoint);
  static std::wstring Get_wszDrawingEffect(qvDrawingEffect eEffect);
  static std::wstring Get_wszDrawingStatus(qvDrawingStatus eStatus);
  static std::wstring Get_wszLayerRoot(qvLayerRoot eRoot);
  static std::wstring Get_wszPathPart(qvPathPart ePart);
  static std::wstring Get_wszDrawingFill(qvDrawingFill eFill);
  static std::wstring Get_wszDrawingShape(qvDrawingShape eShape);
  static std::wstring Get_wszDrawingShadow(qvDrawingShadow eShadow);
  static std::wstring Get_wszDrawingArrange(qvDrawingArrange eArrange);
  static std::wstring Get_wszImageShape(qvImageShape eShape);
  static std::wstring Get_wszStipplePattern(qvStipplePattern ePattern);

  // The size as text ("24") and as a number (24.0); 0 for an unknown step.
  static std::wstring Get_wszTextSize(qvTextSize eSize);
  static float Get_fTextSize(qvTextSize eSize);
  static std::wstring Get_wszTextAuto(qvTextAuto eAuto);
  static std::wstring Get_wszTextBracket(qvTextBracket eBracket);
  static std::wstring Get_wszTextCase(qvTextCase eCase);
  static std::wstring Get_wszTextAlign(qvTextAlign eAlign);
  static std::wstring Get_wszTextFilter(qvTextFilter eFilter);
  static std::wstring Get_wszTextElement(qvTextElement eElement);
  static std::wstring Get_wszStringData(qvStringData eData);
  // Any case, white space at the ends ignored (not inside); false, nothing written, for no name.
  static bool Get_eTextBracket(const wchar_t* wszText, qvTextBracket* peBracket);
  static bool Get_eTextCase(const wchar_t* wszText, qvTextCase* peCase);
  static bool Get_eTextAlign(const wchar_t* wszText, qvTextAlign* peAlign);
  static bool Get_eTextElement(const wchar_t* wszText, qvTextElement* peElement);
  static bool Get_eStringData(const wchar_t* wszText, qvStringData* peData);
  // The text symbols of a text cell are the notation symbols: their name, or with bShort the
  // tablature text.
  static std::wstring Get_wszTextSymbol(qvNotationSymbol eSymbol, bool bShort);

  // ---- Panel, menu and editing vocabulary (GGENERIC_UTILS_PANELS.cpp) -----------------------------
  // A box kind's name: the title of its row in the table of kinds, asked through the hosts (the
  // table lies in the widget layer); empty outside the kinds or before the boxes' host is there.
  static std::wstring Get_wszFloatingBox(qvFloatingBox eBox);
  // The name a menu's hot spot carries; empty for the menus that have none.
  static std::wstring Get_wszPopupMenu(qvPopupMenu eMenu);
  static std::wstring Get_wszPrefCategory(qvPrefCategory eCategory);
  static std::wstring Get_wszUIControl(qvUIControl eControl);
  static std::wstring Get_wszActionPopup(qvActionPopup ePopup);
  static std::wstring Get_wszParamValue(qvParamValue eValue);
  static std::wstring Get_wszConnectorEdit(qvConnectorEdit eEdit);
  static std::wstring Get_wszPlaybackRange(qvPlaybackRange eRange);
  static std::wstring Get_wszTrackFocus(qvTrackFocus eFocus);
  static std::wstring Get_wszTrackEdit(qvTrackEdit eEdit);
  // Any case, white space at the ends ignored (not inside); false, nothing written, for no name.
  static bool Get_eParamValue(const wchar_t* wszText, qvParamValue* peValue);
  static bool Get_eConnectorEdit(const wchar_t* wszText, qvConnectorEdit* peEdit);
  static bool Get_ePlaybackRange(const wchar_t* wszText, qvPlaybackRange* peRange);
  static bool Get_eTrackFocus(const wchar_t* wszText, qvTrackFocus* peFocus);
  static bool Get_eTrackEdit(const wchar_t* wszText, qvTrackEdit* peEdit);
  static std::wstring Get_wszTimelineGrid(qvTimelineGrid eGrid);
  // Grid steps in a bar, and the length of one step in beats of a four-beat bar (0 for an
  // unknown grid).
  static int Get_nTimelineGridDivisions(qvTimelineGrid eGrid);
  static double Get_fTimelineGridBeats(qvTimelineGrid eGrid);
  static std::wstring Get_wszGeoTrackSize(qvGeoTrackSize eSize);
  // The timeline's own names of the draw modes ("Timeline", "Nodes"); the geometry layer's names
  // are QvGeoUtils'.
  static std::wstring Get_wszGeoDrawMode(qvGeoDrawMode eMode);
  // zoom * 1.5 + 0.5 with bParameterized, else zoom + 0.5.
  static float Get_fParameterizedZoom(float fZoom, bool bParameterized);
  // Keeps the view redrawing for a few frames after a document, slide or draw-mode change: runs
  // the animator's single animation over a private progress value (the argument is unused).
  static void AnimateAfterOpen(unsigned uiUnused = 0);

  // ---- Exercise vocabulary, percent scales and web links (GGENERIC_UTILS_EXERCISE.cpp) ------------
  static std::wstring Get_wszExercise(qvExercise eExercise);
  static std::wstring Get_wszExerciseSubject(qvExerciseSubject eSubject);
  static std::wstring Get_wszExerciseQuestion(qvExerciseQuestion eQuestion);
  static std::wstring Get_wszExerciseAnswer(qvExerciseAnswer eAnswer);
  static std::wstring Get_wszExStep(qvExStep eStep, bool bShort);
  static std::wstring Get_wszExStepTarget(qvExStepTarget eTarget, bool bShort);
  // A step's value on a range ("step 1 of 5 %" reads 5, 0.05, 0.5 or 12.75); 0 for an unknown step.
  static float Get_fPercentBy5(qvPercentBy5 eStep, qvPercentMax eMax);
  static float Get_fPercentBy10(qvPercentBy10 eStep, qvPercentMax eMax);
  // The step nearest to a value on that range, a value half-way going to the lower step; step 0
  // for a value off the range or not a number.
  static qvPercentBy5 Get_ePercentBy5(float fValue, qvPercentMax eMax);
  static qvPercentBy10 Get_ePercentBy10(float fValue, qvPercentMax eMax);
  // The label a popup shows for the step on that range ("35%", "0.35", "3.5", "89.2").
  static std::wstring Get_wszPercentBy5(qvPercentBy5 eStep, qvPercentMax eMax);
  static std::wstring Get_wszPercentBy10(qvPercentBy10 eStep, qvPercentMax eMax);
  // The web address of a link; the addresses are product settings, replaceable at start-up.
  static std::wstring Get_wszSystemURL(qvSystemURL eURL);
  static void Set_wszSystemURL(qvSystemURL eURL, const std::wstring& wszAddress);
  // The display name, or with bKey the key of the shop command ("amazon").
  static std::wstring Get_wszShoppingButton(qvShoppingButton eButton, bool bKey);
  // Exact comparison (case counts, nothing trimmed) with the display names, or the keys with bKey;
  // false, nothing written, for no match.
  static bool Get_eShoppingButton(const wchar_t* wszText, bool bKey, qvShoppingButton* peButton);

  // ---- Song-sheet cell entries (GGENERIC_UTILS_SONGSHEET.cpp) -----------------------------------
  // The element an editor moves on to after this one (Lyrics after most, Lyrics after itself).
  static qvTextElement Get_eNextTextElement(qvTextElement eElement);
  // How many cells edit the element (0 for an unknown element).
  static unsigned Get_nTextCells(qvTextElement eElement);
  // Clears the list and fills it with the completions the cell offers (tempos around the current
  // context's tempo, section, key, mode and degree names, chord instruments, General MIDI sounds,
  // melody kinds ...); empty for a cell that offers none. Returns the list's size.
  static unsigned Get_nAutoCompleteEntries(qvTextElement eElement, unsigned ziCell, std::vector<std::wstring>& vwszEntries);

  // ---- Value text forms ---------------------------------------------------------------------------
  // Real numbers are written with three decimals when that reads back to the very same value
  // ("1.000, 0.500"), otherwise in the shortest form that does ("0.1234567", "1e-07"), so a value
  // survives any number of saves. Readers take both, and the older three-decimal texts. Readers
  // never throw: a text that does not read gives false, and fixed-count readers leave their target
  // unchanged.

  // "r, g, b, a".
  static std::wstring Get_wszColor(const QvColorRgba& kColor);
  static bool Get_kColor(const wchar_t* wszText, QvColorRgba& kColor);
  // Colour texts joined by "|"; the reader appends every part that is a colour and skips the rest.
  static std::wstring Get_wszColorVector(const std::vector<QvColorRgba>& vkColors);
  static bool Get_kColorVector(const wchar_t* wszText, std::vector<QvColorRgba>& vkColors);
  // "x, y, z, h".
  static std::wstring Get_wszVector4f_XYZH(const QvVector4f& vVector);
  static bool Get_kVector4f(const wchar_t* wszText, QvVector4f& vVector);
  // "x, y, z" with three decimals: a display form only, never read.
  static std::wstring Get_wszVector4f_XYZ(const QvVector4f& vVector);
  // The 16 elements row by row, joined by ", ".
  static std::wstring Get_wszMatrix4f(const QvMatrix4f& mMatrix);
  static bool Get_kMatrix4f(const wchar_t* wszText, QvMatrix4f& mMatrix);
  // Lists joined by ", "; the readers append (false at the first value that does not read, the
  // values before it kept).
  static std::wstring Get_wszFloatVector(const std::vector<float>& vfValues);
  static bool Get_FloatVector(const wchar_t* wszText, std::vector<float>& vfValues);
  static std::wstring Get_wszIntVector(const std::vector<int>& viValues);
  static bool Get_IntVector(const wchar_t* wszText, std::vector<int>& viValues);
  // Arrays joined by "-": "3-0-12". The readers write at most nCapacity entries (false and nothing
  // written when the text holds more); entries past the text's keep their values.
  static std::wstring Get_wszIntArray(const unsigned int* puiValues, int nCount);
  static bool Get_IntArray(const wchar_t* wszText, unsigned int* puiValues, int nCapacity);
  static std::wstring Get_wszByteArray(const unsigned char* pucValues, int nCount);
  // The same digits as the bytes of a file (plain ASCII, so the same in UTF-8).
  static std::string Get_szByteArray(const unsigned char* pucValues, int nCount);
  static bool Get_ByteArray(const wchar_t* wszText, unsigned char* pucValues, int nCapacity);
  // The same read from a file's UTF-8 text, as the wide reader reads its decoded form.
  static bool Get_ByteArray(std::string_view svUtf8, unsigned char* pucValues, int nCapacity);
  // "1-0-1"; the reader fills at most the vector's current size, "1" true, anything else false.
  static std::wstring Get_wszBoolArray(const std::vector<bool>& vbValues);
  static bool Get_BoolArray(const wchar_t* wszText, std::vector<bool>& vbValues);
  // "0, 1, 2, 3": the four vertex indices of a face.
  static std::wstring Get_wszPolyFace(const unsigned long* pulIndices);
  static bool Get_ulPolyFace(const wchar_t* wszText, unsigned long* pulIndices);
  // "u, v".
  static std::wstring Get_wszTexCoords(double fU, double fV);
  static bool Get_fTexCoords(const wchar_t* wszText, double* pfU, double* pfV);
};

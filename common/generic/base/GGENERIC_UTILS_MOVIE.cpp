// The movie, slide-show and snapshot vocabulary of QvGenericUtils: resolutions with their pixel
// sizes, rendering steps and the small names of export, previews, slides and snapshots.
#include "generic/base/GGENERIC_UTILS.h"

#include "generic/base/GGENERIC_NAMETABLE.h"
#include "geometry/GSITEM_FBO_PREVIEW.h"

#include <string>

namespace nt = qvnametable;

namespace {

// Turns the movie, slide and snapshot enums into display text, and two of them into numbers. A
// resolution is looked up in kResolutions by its enum value, and its label gains a pixel size
// asked from Get_nMovieResolutionSize, so sizes are not repeated here. The other enums go through
// nt::Name with a table local to their method. Position is the only link between a value and its
// text, so the tables must follow the order of their enums. Nothing here changes after start-up,
// and the methods can be called in any order.
struct qvResolutionRow {
  const wchar_t* wszKey;
  const wchar_t* wszShort;
  const wchar_t* wszLabelTabs;  // tabs between the short name and the size; null for a label without size
  bool bTimesSign;              // SD sizes are written with the letter x, HD and larger with the sign
};

// The pixel sizes are the item base's (Get_nMovieResolutionSize): its previews need them first.
const qvResolutionRow kResolutions[QV_MOVIERESOLUTION_COUNT] = {
    {L"QV_MOVIERESOLUTION_SD_PAL_DV", L"SD PAL DV", L"\t\t", false},
    {L"QV_MOVIERESOLUTION_SD_NTSC", L"SD NTSC", L"\t\t", false},
    {L"QV_MOVIERESOLUTION_SD_LOSSLESS", L"SD Lossless", L"\t\t", false},
    {L"QV_MOVIERESOLUTION_SD_IPHONE", L"Phone", L"\t\t\t", false},
    {L"QV_MOVIERESOLUTION_SD_APPLETV", L"TV Box", L"\t\t", false},
    {L"QV_MOVIERESOLUTION_SD_IPOD", L"Pocket Player", L"\t\t", false},
    {L"QV_MOVIERESOLUTION_SD_IPAD", L"Tablet", L"\t\t\t", false},
    {L"QV_MOVIERESOLUTION_HD_720P", L"HD 720p", L"\t\t", true},
    {L"QV_MOVIERESOLUTION_HD_1080I", L"HD 1080i", L"\t\t", true},
    {L"QV_MOVIERESOLUTION_HD_1080P", L"HD 1080p", L"\t\t", true},
    {L"QV_MOVIERESOLUTION_XHD_2K", L"Extra HD 2K", L"\t\t", true},
    {L"QV_MOVIERESOLUTION_XHD_2160P", L"Extra HD 2160p", L"\t", true},
    {L"QV_MOVIERESOLUTION_XHD_4K", L"Extra HD 4K", L"\t\t", true},
    {L"QV_MOVIERESOLUTION_XHD_2540P", L"Extra HD 2540p", L"\t", true},
    {L"QV_MOVIERESOLUTION_XHD_4320P", L"Extra HD 4320p", L"\t", true},
    {L"QV_MOVIERESOLUTION_PREVIEW_3X", L"Preview", nullptr, false},
    {L"QV_MOVIERESOLUTION_CUSTOM", L"Custom", nullptr, false},
};
// The assertion ties the two counts together, not the order of the rows. A new preset needs its
// row at the position of its enum value: a row added elsewhere still compiles but shifts the
// labels after it.
static_assert(QV_MOVIERESOLUTION_COUNT == QV_NUM_MOVIE_RESOLUTIONS, "one row per preset of the item base");

// The cast to int comes before the range test, so a negative value and one at or past the count
// both give null. The row belongs to the static table and must not be freed.
const qvResolutionRow* Resolution(qvMovieResolution e) {
  const int i = static_cast<int>(e);
  return (i >= 0 && i < QV_MOVIERESOLUTION_COUNT) ? &kResolutions[i] : nullptr;
}

}  // namespace

std::wstring QvGenericUtils::Get_wszMovieResolution(qvMovieResolution eResolution, bool bShort, bool bKey) {
  const qvResolutionRow* pRow = Resolution(eResolution);
  if (!pRow) return std::wstring();
  // The key wins over bShort and never carries a size, so it stays the same when a label or a
  // pixel size changes.
  if (bKey) return pRow->wszKey;
  std::wstring wszName = pRow->wszShort;
  unsigned nWidth = 0, nHeight = 0, nFps = 0;
  // Three conditions guard the size, tested from left to right: a long label is wanted, the row
  // has tabs, and the lookup succeeds. Preview and Custom have null tabs, so they stop before the
  // lookup and before the null would be joined to a string. If the lookup gave 640 and 480 for SD
  // NTSC, the label would be "SD NTSC", a space, two tabs, then "- 640 x 480".
  if (!bShort && pRow->wszLabelTabs && Get_nMovieResolutionSize(eResolution, nWidth, nHeight, nFps))
    wszName += std::wstring(L" ") + pRow->wszLabelTabs + L"- " + std::to_wstring(nWidth) +
               (pRow->bTimesSign ? L" \u00D7 " : L" x ") + std::to_wstring(nHeight);
  return wszName;
}

// Fills in whichever of the three outputs the caller passes; a null pointer means that number is
// not wanted.
void QvGenericUtils::Get_nMovieResolution(qvMovieResolution eResolution, unsigned* pnWidth, unsigned* pnHeight,
                                          unsigned* pnFrameRate) {
  unsigned nWidth = 0, nHeight = 0, nFps = 0;
  // On failure the method leaves before any write, so the caller's variables keep their old
  // values. A caller that must notice this should set them to a known value first.
  if (!Get_nMovieResolutionSize(eResolution, nWidth, nHeight, nFps)) return;
  if (pnWidth) *pnWidth = nWidth;
  if (pnHeight) *pnHeight = nHeight;
  if (pnFrameRate) *pnFrameRate = nFps;
}

std::wstring QvGenericUtils::Get_wszMovieCompletion(qvMovieCompletion eCompletion) {
  // The names state the divisor that Get_nMovieCompletionDivisor works out from the same position,
  // so the two must change together. "Every 8" stands at position 3, and 1 << 3 is 8.
  static const wchar_t* const s_awszNames[QV_MOVIECOMPLETION_COUNT] = {
      L"Every Frame", L"Every 2", L"Every 4", L"Every 8", L"Every 16", L"Every 32", L"Every 64"};
  return nt::Name(s_awszNames, eCompletion);
}

unsigned QvGenericUtils::Get_nMovieCompletionDivisor(qvMovieCompletion eCompletion) {
  const int i = static_cast<int>(eCompletion);
  // Position 0 gives 1, which is every frame, and position 6 gives 64. A value outside the enum
  // gives 0, so a caller has to test for it before dividing by the result.
  return (i >= 0 && i < QV_MOVIECOMPLETION_COUNT) ? 1u << i : 0u;
}

std::wstring QvGenericUtils::Get_wszMoviePostRender(qvMoviePostRender ePostRender) {
  // The last name joins the two before it: Beep is at 1, Load Movie at 2 and both together at 3.
  static const wchar_t* const s_awszNames[QV_MOVIEPOSTRENDER_COUNT] = {L"None", L"Beep", L"Load Movie",
                                                                       L"Beep + Load Movie"};
  return nt::Name(s_awszNames, ePostRender);
}

std::wstring QvGenericUtils::Get_wszMovieFormat(qvMovieFormat eFormat) {
  static const wchar_t* const s_awszNames[QV_MOVIEFORMAT_COUNT] = {L"MOV", L"MPEG", L"Images"};
  return nt::Name(s_awszNames, eFormat);
}

std::wstring QvGenericUtils::Get_wszMovieExportError(qvMovieExportError eError) {
  // The table has no entry for success: position 0 is already an error, "No playable media entry".
  // Whether an export failed must therefore be known before its text is asked for.
  static const wchar_t* const s_awszNames[QV_MOVIEEXPORTERROR_COUNT] = {
      L"No playable media entry",      L"No movie layout",           L"Extracting frame info",
      L"Zero frames",                  L"Creating QT object",        L"No tex preview",
      L"Adding image",                 L"Adding automatic audio track", L"Adding moving audio track",
      L"Saving movie file",            L"Deleting temp file"};
  return nt::Name(s_awszNames, eError);
}

std::wstring QvGenericUtils::Get_wszWorkMovie(qvWorkMovie eWorkMovie) {
  static const wchar_t* const s_awszNames[QV_WORKMOVIE_COUNT] = {L"Rendering", L"Src Media", L"Editing"};
  return nt::Name(s_awszNames, eWorkMovie);
}

std::wstring QvGenericUtils::Get_wszMoviePreview(qvMoviePreview ePreview) {
  static const wchar_t* const s_awszNames[QV_MOVIEPREVIEW_COUNT] = {L"Movie", L"3D Frame"};
  return nt::Name(s_awszNames, ePreview);
}

std::wstring QvGenericUtils::Get_wszSlideShow(qvSlideShow eSlideShow) {
  static const wchar_t* const s_awszNames[QV_SLIDESHOW_COUNT] = {L"Full Window", L"Full Screen"};
  return nt::Name(s_awszNames, eSlideShow);
}

std::wstring QvGenericUtils::Get_wszSlide(qvSlide eSlide) {
  static const wchar_t* const s_awszNames[QV_SLIDE_COUNT] = {L"Animation", L"Presentation"};
  return nt::Name(s_awszNames, eSlide);
}

// Nothing gives the transition kinds a meaning yet; the names only keep them apart.
std::wstring QvGenericUtils::Get_wszSlideTransition(qvSlideTransition eTransition) {
  static const wchar_t* const s_awszNames[QV_SLIDETRANSITION_COUNT] = {L"None", L"Fade", L"Dissolve"};
  return nt::Name(s_awszNames, eTransition);
}

std::wstring QvGenericUtils::Get_wszSnapshot(qvSnapshot eSnapshot) {
  // These are the kinds of a snapshot in mixed case; Get_wszSnapshotMeta has its own upper-case
  // words, where QUESTION and ANSWER also stand at positions 1 and 2 but position 0 is COMMENT.
  static const wchar_t* const s_awszNames[QV_SNAPSHOT_COUNT] = {L"Normal", L"Question", L"Answer"};
  return nt::Name(s_awszNames, eSnapshot);
}

std::wstring QvGenericUtils::Get_wszSnapshotTransition(qvSnapshotTransition eTransition) {
  // The array length comes from the enum count, so one name too many does not compile, while one
  // too few compiles and leaves a null at the end.
  static const wchar_t* const s_awszNames[QV_SNAPSHOTTRANSITION_COUNT] = {L"None", L"Fade In", L"Fade Out",
                                                                          L"Spin 180", L"Scale Down"};
  return nt::Name(s_awszNames, eTransition);
}

std::wstring QvGenericUtils::Get_wszSnapshotMeta(qvSnapshotMeta eMeta) {
  static const wchar_t* const s_awszNames[QV_SNAPSHOTMETA_COUNT] = {L"COMMENT", L"QUESTION", L"ANSWER", L"HEADER",
                                                                    L"FOOTER"};
  return nt::Name(s_awszNames, eMeta);
}

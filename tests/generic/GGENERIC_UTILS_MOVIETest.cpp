/*
 * Checks how movie settings are worded and what numbers stand behind them: resolution labels,
 * pixel sizes, frame rate, completion divisors and several short option lists. Two tests rebuild
 * the expected text from the numeric lookups, so a label and its number cannot drift apart
 * unnoticed. The resolution loop also depends on the order of the enum. No test changes shared
 * state, so they can run in any order.
 */
#include "generic/base/GGENERIC_UTILS.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using G = QvGenericUtils;

TEST(QvGenericUtilsMovie, ResolutionKeyWinsOverShortName) {
  // The second argument asks for the short name and the third for the key. With both set the key
  // is returned.
  EXPECT_EQ(G::Get_wszMovieResolution(QV_MOVIERESOLUTION_HD_720P, true, true), L"QV_MOVIERESOLUTION_HD_720P");
  EXPECT_EQ(G::Get_wszMovieResolution(QV_MOVIERESOLUTION_SD_PAL_DV, false, true), L"QV_MOVIERESOLUTION_SD_PAL_DV");
  EXPECT_EQ(G::Get_wszMovieResolution(QV_MOVIERESOLUTION_CUSTOM, false, true), L"QV_MOVIERESOLUTION_CUSTOM");
  EXPECT_EQ(G::Get_wszMovieResolution(QV_MOVIERESOLUTION_SD_APPLETV, true, false), L"TV Box");
  // The preview has the same text in long and short form, as its label states no size.
  EXPECT_EQ(G::Get_wszMovieResolution(QV_MOVIERESOLUTION_PREVIEW_3X, false, false), L"Preview");
  EXPECT_EQ(G::Get_wszMovieResolution(QV_MOVIERESOLUTION_PREVIEW_3X, true, false), L"Preview");
  EXPECT_EQ(G::Get_wszMovieResolution(QV_MOVIERESOLUTION_COUNT, false, false), L"");
}

TEST(QvGenericUtilsMovie, LabelsAlignTheirSizesWithTabs) {
  // The number of tabs falls as the name grows, so the sizes line up: three after "Phone", two
  // after "SD PAL DV", one after "Extra HD 2160p".
  EXPECT_EQ(G::Get_wszMovieResolution(QV_MOVIERESOLUTION_SD_PAL_DV, false, false), L"SD PAL DV \t\t- 720 x 576");
  EXPECT_EQ(G::Get_wszMovieResolution(QV_MOVIERESOLUTION_SD_IPHONE, false, false), L"Phone \t\t\t- 480 x 360");
  EXPECT_EQ(G::Get_wszMovieResolution(QV_MOVIERESOLUTION_SD_IPAD, false, false), L"Tablet \t\t\t- 1024 x 768");
  // From the HD rows on the sign between the numbers is the multiplication sign, not the letter x.
  EXPECT_EQ(G::Get_wszMovieResolution(QV_MOVIERESOLUTION_HD_720P, false, false), L"HD 720p \t\t- 1280 \u00D7 720");
  EXPECT_EQ(G::Get_wszMovieResolution(QV_MOVIERESOLUTION_XHD_2160P, false, false),
            L"Extra HD 2160p \t- 3840 \u00D7 2160");
}

// Every label states the size the resolution renders at, so a shifted row shows at once.
TEST(QvGenericUtilsMovie, LabelsStateThePixelSize) {
  // Ends before the preview, whose label has no size. A resolution placed ahead of it in the enum
  // must have a label that ends in its size.
  for (int v = 0; v < QV_MOVIERESOLUTION_PREVIEW_3X; ++v) {
    const qvMovieResolution e = static_cast<qvMovieResolution>(v);
    unsigned w = 0, h = 0, fps = 0;
    G::Get_nMovieResolution(e, &w, &h, &fps);
    EXPECT_EQ(fps, 30u);
    // The sign is chosen by position, so standard-definition rows must stay ahead of the first HD
    // row.
    const wchar_t* wszSign = v < QV_MOVIERESOLUTION_HD_720P ? L" x " : L" \u00D7 ";
    const std::wstring wszSize = L"- " + std::to_wstring(w) + wszSign + std::to_wstring(h);
    const std::wstring wszLabel = G::Get_wszMovieResolution(e, false, false);
    // Stops the test when the label is too short; the subtraction below would otherwise wrap to a
    // huge position and substr would throw.
    ASSERT_GE(wszLabel.size(), wszSize.size());
    EXPECT_EQ(wszLabel.substr(wszLabel.size() - wszSize.size()), wszSize) << v;
    // The long label must open with the short name, a blank and a tab, hence the 2: "SD PAL DV"
    // has 9 characters, so the first 11 are compared.
    EXPECT_EQ(wszLabel.substr(0, G::Get_wszMovieResolution(e, true, false).size() + 2),
              G::Get_wszMovieResolution(e, true, false) + L" \t")
        << v;
  }
}

TEST(QvGenericUtilsMovie, PixelSizes) {
  // Includes the preview and the custom size, which the label loop does not compare with any text.
  const struct {
    qvMovieResolution e;
    unsigned w, h;
  } cases[] = {{QV_MOVIERESOLUTION_SD_PAL_DV, 720, 576},
               {QV_MOVIERESOLUTION_HD_1080I, 1920, 1080},
               {QV_MOVIERESOLUTION_XHD_4320P, 7680, 4320},
               {QV_MOVIERESOLUTION_PREVIEW_3X, 543, 405},
               {QV_MOVIERESOLUTION_CUSTOM, 480, 360}};
  for (const auto& c : cases) {
    unsigned w = 0, h = 0, fps = 0;
    G::Get_nMovieResolution(c.e, &w, &h, &fps);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(fps, 30u);
  }
  // The seeds add up to 6, and the sum stays 6 when a value outside the table writes nothing.
  unsigned w = 1, h = 2, fps = 3;
  G::Get_nMovieResolution(QV_MOVIERESOLUTION_COUNT, &w, &h, &fps);
  EXPECT_EQ(w + h + fps, 6u);
  // Each output is optional by itself: the height is still written when width and frame rate are
  // null.
  G::Get_nMovieResolution(QV_MOVIERESOLUTION_CUSTOM, nullptr, &h, nullptr);
  EXPECT_EQ(h, 360u);
}

TEST(QvGenericUtilsMovie, CompletionStepsNameTheirDivisor) {
  EXPECT_EQ(G::Get_wszMovieCompletion(QV_MOVIECOMPLETION_EVERY_FRAME), L"Every Frame");
  EXPECT_EQ(G::Get_nMovieCompletionDivisor(QV_MOVIECOMPLETION_EVERY_FRAME), 1u);
  // Starts at 1 because step 0 reads "Every Frame" and not "Every 1", although its divisor is 1.
  for (int v = 1; v < QV_MOVIECOMPLETION_COUNT; ++v) {
    const qvMovieCompletion e = static_cast<qvMovieCompletion>(v);
    // The number in the name is the divisor itself, as in "Every 64" for 64.
    EXPECT_EQ(G::Get_wszMovieCompletion(e), L"Every " + std::to_wstring(G::Get_nMovieCompletionDivisor(e)));
  }
  EXPECT_EQ(G::Get_nMovieCompletionDivisor(QV_MOVIECOMPLETION_EVERY_64), 64u);
}

TEST(QvGenericUtilsMovie, SmallVocabularies) {
  // Only chosen rows of each list are pinned. A text inserted in a table but not in its enum would
  // shift the rows after it and show up here.
  EXPECT_EQ(G::Get_wszMoviePostRender(QV_MOVIEPOSTRENDER_NONE), L"None");
  EXPECT_EQ(G::Get_wszMoviePostRender(QV_MOVIEPOSTRENDER_BEEP_LOAD_MOVIE), L"Beep + Load Movie");
  EXPECT_EQ(G::Get_wszMovieFormat(QV_MOVIEFORMAT_IMAGES), L"Images");
  EXPECT_EQ(G::Get_wszMovieExportError(QV_MOVIEEXPORTERROR_NO_PLAYABLE_MEDIA_ENTRY), L"No playable media entry");
  EXPECT_EQ(G::Get_wszMovieExportError(QV_MOVIEEXPORTERROR_ADDING_AUTOMATIC_AUDIO_TRACK),
            L"Adding automatic audio track");
  EXPECT_EQ(G::Get_wszMovieExportError(QV_MOVIEEXPORTERROR_DELETING_TEMP_FILE), L"Deleting temp file");
  EXPECT_EQ(G::Get_wszWorkMovie(QV_WORKMOVIE_SRC_MEDIA), L"Src Media");
  EXPECT_EQ(G::Get_wszMoviePreview(QV_MOVIEPREVIEW_3D_FRAME), L"3D Frame");
  EXPECT_EQ(G::Get_wszSlideShow(QV_SLIDESHOW_FULL_WINDOW), L"Full Window");
  EXPECT_EQ(G::Get_wszSlideShow(QV_SLIDESHOW_FULL_SCREEN), L"Full Screen");
  EXPECT_EQ(G::Get_wszSlide(QV_SLIDE_PRESENTATION), L"Presentation");
  EXPECT_EQ(G::Get_wszSnapshot(QV_SNAPSHOT_ANSWER), L"Answer");
  EXPECT_EQ(G::Get_wszSnapshotTransition(QV_SNAPSHOTTRANSITION_NONE), L"None");
  EXPECT_EQ(G::Get_wszSnapshotTransition(QV_SNAPSHOTTRANSITION_SCALE_DOWN), L"Scale Down");
  EXPECT_EQ(G::Get_wszSnapshotMeta(QV_SNAPSHOTMETA_COMMENT), L"COMMENT");
  EXPECT_EQ(G::Get_wszSnapshotMeta(QV_SNAPSHOTMETA_FOOTER), L"FOOTER");
}

TEST(QvGenericUtilsMovie, SlideTransitionsHaveDistinctNames) {
  EXPECT_NE(G::Get_wszSlideTransition(QV_SLIDETRANSITION_NONE), G::Get_wszSlideTransition(QV_SLIDETRANSITION_FADE));
  EXPECT_NE(G::Get_wszSlideTransition(QV_SLIDETRANSITION_FADE),
            G::Get_wszSlideTransition(QV_SLIDETRANSITION_DISSOLVE));
  // The third comparison is needed: two unequal neighbours do not prove that the first and the
  // last differ.
  EXPECT_NE(G::Get_wszSlideTransition(QV_SLIDETRANSITION_NONE),
            G::Get_wszSlideTransition(QV_SLIDETRANSITION_DISSOLVE));
}

}  // namespace

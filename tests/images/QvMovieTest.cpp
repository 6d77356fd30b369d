#include "images/QvMovie.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <cwchar>

#include "geometry/QvInspectorSheet.h"

namespace {

const qvWorkMovie kSrcMedia = static_cast<qvWorkMovie>(1);
const qvWorkMovie kEditing = static_cast<qvWorkMovie>(2);

TEST(QvMovie, AMovieIsAnImageItemOfItsOwnTypeNamedAfterItsCounter) {
  QvMovie movie(kEditing);
  EXPECT_EQ(movie.Get_eItemType(), QV_ITEMTYPE_MOVIE);
  EXPECT_EQ(movie.Get_eWorkMovie(), kEditing);
  EXPECT_EQ(movie.Get_eImage(), static_cast<qvImage>(QvImageStl::kImageMovie));
  EXPECT_EQ(movie.Get_fDurationSeconds(), 0.0);
  EXPECT_FLOAT_EQ(movie.Get_fTrackedVolume(), 0.5f);
  EXPECT_TRUE(movie.Get_bTarget());
  wchar_t wszExpected[32];
  std::swprintf(wszExpected, 32, L"Movie%02i", QvItem::m_nNameCount[QV_ITEMTYPE_MOVIE]);
  EXPECT_EQ(movie.Get_wszName(), wszExpected);
  // The frame raster is the image item's.
  ASSERT_TRUE(movie.Init(static_cast<qvImage>(QvImageStl::kImageMovie), 64, 36, 4));
  EXPECT_EQ(movie.Get_nNx(), 64u);
  EXPECT_EQ(movie.Get_nNy(), 36u);
}

TEST(QvMovie, CopiesKeepPurposeLengthAndFrameButAreMoviesOfTheirOwn) {
  const boost::shared_ptr<QvMovie> spSource = boost::make_shared<QvMovie>(kSrcMedia);
  spSource->Set_fDurationSeconds(12.5);
  spSource->Init(static_cast<qvImage>(QvImageStl::kImageMovie), 4, 2, 4);
  const boost::shared_ptr<QvMovie> spCopy = boost::dynamic_pointer_cast<QvMovie>(spSource->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->Get_eItemType(), QV_ITEMTYPE_MOVIE);
  EXPECT_NE(spCopy->m_id.m_ziIndex, spSource->m_id.m_ziIndex);
  EXPECT_EQ(spCopy->Get_eWorkMovie(), kSrcMedia);
  EXPECT_EQ(spCopy->Get_fDurationSeconds(), 12.5);
  EXPECT_EQ(spCopy->Get_nNx(), 4u);
  // Timelines ask any item for its length: the movie answers through the item interface too.
  const boost::shared_ptr<QvItem> spItem = spCopy;
  EXPECT_EQ(spItem->Get_fDurationSeconds(), 12.5);

  QvMovie target(kEditing);
  EXPECT_FALSE(target.Assign(boost::shared_ptr<QvItem>()));
  // An image is not a movie: nothing is taken from it.
  EXPECT_TRUE(target.Assign(boost::make_shared<QvImageStl>(static_cast<qvImage>(0), 9, 9, 3)));
  EXPECT_EQ(target.Get_nNx(), 0u);
  EXPECT_TRUE(target.Assign(spSource));
  EXPECT_EQ(target.Get_eWorkMovie(), kSrcMedia);
  EXPECT_EQ(target.Get_fDurationSeconds(), 12.5);
}

// A movie writes no file of its own and, without an extracted sound, draws no waveform; its
// platform movie and sound are its own, not a copy's.
TEST(QvMovie, AMovieKeepsItsFileAndItsPlatformMovieIsNotCopied) {
  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(kSrcMedia);
  EXPECT_TRUE(spMovie->WriteImage(L"/nowhere/clip.mov", static_cast<qvImage>(QvImageStl::kImageMovie), 0.5f));
  EXPECT_FALSE(spMovie->WriteImage(L"/nowhere/clip.png", static_cast<qvImage>(QvImageStl::kImageBitmap), 0.5f));
  EXPECT_TRUE(spMovie->UpdateDownSampleBuffer());
  EXPECT_TRUE(spMovie->Draw_GL_DownSamples({}, 0, 0, 1, 1, 0, 1, nullptr));
  spMovie->Set_spPlatformMovie(boost::make_shared<QvPlatformMovie>());
  spMovie->Set_spAudio(boost::make_shared<QvImageStl>(static_cast<qvImage>(0)));
  const boost::shared_ptr<QvMovie> spCopy = boost::dynamic_pointer_cast<QvMovie>(spMovie->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_FALSE(spCopy->Get_spPlatformMovie());
  EXPECT_FALSE(spCopy->Get_spAudio());
}

// The movie shows the image's page: its size, and a depth of 24 bits whatever its channels.
TEST(QvMovie, TheInspectorShowsTheFramesSizeUnderTheImagesTitle) {
  QvMovie movie(kSrcMedia);
  ASSERT_TRUE(movie.Init(static_cast<qvImage>(QvImageStl::kImageMovie), 640, 480, 4));
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(movie.UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_wszTitle, L"Image");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_wsz, L"640 x 480");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_wsz, L"24-bit");
  const boost::shared_ptr<QvInspectorSheet> spSeveral = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(movie.UpdateInspectorSheet(spSeveral, true));
  EXPECT_EQ(spSeveral->m_wszTitle, L"Multiple Images");
}

}  // namespace

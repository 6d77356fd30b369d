// The library's answers to the sound items: a sound's metadata texts from the preferences and its
// media entry, and the clip window of the region an audio item is drawn in.
#include "GGENERIC_DocRootFixture.h"

#include "generic/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/GGENERIC_SOUND_HOST.h"
#include "generic/GGENERIC_TRACK_REGION.h"
#include "sound/GSOUND_AUDIO.h"

namespace {

class QvSoundHostTest : public QvDocRootTest {};

TEST_F(QvSoundHostTest, MetadataComesFromThePreferencesAndTheMediaEntry) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  ASSERT_TRUE(spPreferences->Set_wszParameter(L"Advanced.AuthorName", L"Ada"));
  ASSERT_TRUE(spPreferences->Set_wszParameter(L"Advanced.PublisherName", L"Lessons Ltd"));
  ASSERT_TRUE(spPreferences->Set_wszParameter(L"Advanced.ArtistName", L"The Quartet"));
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(AddProject(), QV_MEDIA_AUDIO, L"take");
  spEntry->m_nBpm = 96;
  const boost::shared_ptr<QvAudio> spAudio = boost::make_shared<QvAudio>(nullptr);
  spEntry->Set_spItem(spAudio);
  ASSERT_TRUE(spAudio->UpdateStringDatas());
  EXPECT_EQ(spAudio->Get_wszStringData(QV_STRINGDATA_TITLE), L"Ada");
  EXPECT_EQ(spAudio->Get_wszStringData(QV_STRINGDATA_COPYRIGHT), L"Lessons Ltd");
  EXPECT_EQ(spAudio->Get_wszStringData(QV_STRINGDATA_ARTIST), L"The Quartet");
  EXPECT_EQ(spAudio->Get_wszStringData(QV_STRINGDATA_COMMENT), L"BPM=96");
  EXPECT_EQ(spAudio->Get_wszStringData(QV_STRINGDATA_DATE), spEntry->Get_wszModifiedDate());
  // The program and its short version ("Quirabelle 0.1").
  const std::wstring wszSoftware = spAudio->Get_wszStringData(QV_STRINGDATA_SOFTWARE);
  EXPECT_EQ(wszSoftware.rfind(L"Quirabelle ", 0), 0u);
  EXPECT_NE(wszSoftware.find(L"."), std::wstring::npos);
  EXPECT_TRUE(spAudio->Get_bModified());
}

TEST_F(QvSoundHostTest, ARegionGivesItsClipWindow) {
  const boost::shared_ptr<QvRegion> spRegion = boost::make_shared<QvRegion>();
  spRegion->Set_ftmin(0.25);
  spRegion->Set_ftmax(0.75);
  double ftmin = 0.0, ftmax = 0.0;
  ASSERT_TRUE(QvSoundHost::Get_spSoundHost()->Get_bRegionWindow(spRegion, &ftmin, &ftmax));
  EXPECT_DOUBLE_EQ(ftmin, 0.25);
  EXPECT_DOUBLE_EQ(ftmax, 0.75);
  EXPECT_FALSE(QvSoundHost::Get_spSoundHost()->Get_bRegionWindow({}, &ftmin, &ftmax));
}

}  // namespace

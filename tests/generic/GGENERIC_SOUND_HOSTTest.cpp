// The library's answers to the sound items: a sound's metadata texts from the preferences and its
// media entry, the clip window of the region an audio item is drawn in, the Timeline's scroll
// offsets and their way back, and the atlas frame and icon of its preview.
#include "GGENERIC_DocRootFixture.h"

#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/base/GGENERIC_SOUND_HOST.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "geometry/QvGLTexture.h"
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

// The work box the boxes show, as the floating boxes would answer.
class QvWorkBoxLibraryHost : public QvLibraryHost {
public:
  explicit QvWorkBoxLibraryHost(int eBox) : m_eBox(eBox) {}
  int Get_eFloatingBoxWork() override { return m_eBox; }
  int m_eBox;
};

// The sound I/O remembers and restores the Timeline's scroll through the host: the offsets are the
// Timeline view control's for the draw mode it shows, none while another box is the work box, and
// the way back is the interface animator's, in equal steps that end exactly.
TEST_F(QvSoundHostTest, TheTimelinesOffsetsAreItsViewControlsAndSlideBackByTheAnimator) {
  const boost::shared_ptr<QvSoundHost> spHost = QvSoundHost::Get_spSoundHost();
  {
    const QvScopedHost<QvLibraryHost> scoped(boost::make_shared<QvWorkBoxLibraryHost>(QV_FLOATINGBOX_3D_FRAME));
    EXPECT_EQ(spHost->Get_pfTimelineSliderOffsets(), nullptr);
  }
  const QvScopedHost<QvLibraryHost> scoped(boost::make_shared<QvWorkBoxLibraryHost>(QV_FLOATINGBOX_TIMELINE));
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(QV_FLOATINGBOX_TIMELINE);
  QvSliderData* pSlider = spView->Get_pSliderData(spView->Get_eGenericDrawMode());
  ASSERT_NE(pSlider, nullptr);
  float* pfOffsets = spHost->Get_pfTimelineSliderOffsets();
  ASSERT_EQ(pfOffsets, pSlider->m_fOffset);
  pfOffsets[0] = 900.0f;
  pfOffsets[1] = 45.0f;
  spHost->Animate_fTimelineValue(&pfOffsets[0], 120.0f, 8);
  const boost::shared_ptr<QvAnimator> spAnimator = QvAnimator::Get_spAnimator();
  EXPECT_EQ(spAnimator->Get_eBox(), QV_FLOATINGBOX_TIMELINE);
  std::vector<float> vfSeen;
  for (int k = 0; k < 8; ++k) {
    spAnimator->Get_bPostAnimateRedraw();
    vfSeen.push_back(pfOffsets[0]);
  }
  for (int k = 0; k < 7; ++k) EXPECT_NEAR(vfSeen[k], 900.0f - (k + 1) * 780.0f / 7.0f, 1e-3f) << k;
  EXPECT_EQ(vfSeen[7], 120.0f);
  EXPECT_EQ(pfOffsets[1], 45.0f);
  spAnimator->Stop();
  pSlider->Reset();
}

}  // namespace

// The audio atlas the build drew frames an audio preview: its region 1 is the frame artwork, in the
// quarter where the icon drawing pastes a preview.
TEST_F(QvSoundHostTest, AnAudioPreviewIsTheAudioAtlasFrameAndItsIcon) {
  boost::shared_ptr<QvGLTexture> spAtlas;
  double fXMin = -1.0, fYMin = -1.0;
  ASSERT_TRUE(QvSoundHost::Get_spSoundHost()->Get_bUIAtlasRegion(QV_GLTEXTUREUI_MEDIA_AUDIO, &spAtlas, &fXMin, &fYMin));
  ASSERT_TRUE(spAtlas);
  EXPECT_EQ(spAtlas->Get_wszHint(), L"GUI ORG_MEDIA_AUDIO");
  EXPECT_DOUBLE_EQ(fXMin, 0.5);
  EXPECT_DOUBLE_EQ(fYMin, 0.5);
  EXPECT_FALSE(QvSoundHost::Get_spSoundHost()->Get_bUIAtlasRegion(26, &spAtlas, &fXMin, &fYMin));

  const boost::shared_ptr<QvAudio> spAudio = boost::make_shared<QvAudio>(nullptr);
  boost::shared_ptr<QvGLUnit> spUnit;
  boost::shared_ptr<QvGLTexture> spPreview = boost::make_shared<QvGLTexture>();
  boost::shared_ptr<QvGLTexture> spIcon = boost::make_shared<QvGLTexture>();
  ASSERT_TRUE(spPreview->InitTex(L"P", true, 256, 256, 4, QV_TEXFUNCTION_MODULATE, false, false, false, 0, 0.0f));
  ASSERT_TRUE(spIcon->InitTex(L"I", true, 32, 32, 4, QV_TEXFUNCTION_MODULATE, false, false, false, 0, 0.0f));
  ASSERT_TRUE(spAudio->GenPreview(spUnit, spPreview, spIcon, nullptr));
  unsigned char aCentre[4], aCorner[4];
  spPreview->GetPixelByte(128, 128, &aCentre[0], &aCentre[1], &aCentre[2], &aCentre[3]);
  spPreview->GetPixelByte(1, 1, &aCorner[0], &aCorner[1], &aCorner[2], &aCorner[3]);
  EXPECT_EQ(aCentre[3], 255);
  EXPECT_EQ(aCorner[3], 0);
  unsigned char aAtlas[4];
  spAtlas->GetPixelByte(257 + 127, 257 + 127, &aAtlas[0], &aAtlas[1], &aAtlas[2], &aAtlas[3]);
  EXPECT_EQ(aCentre[0], aAtlas[0]);
  unsigned char aIcon[4];
  spIcon->GetPixelByte(16, 16, &aIcon[0], &aIcon[1], &aIcon[2], &aIcon[3]);
  EXPECT_NEAR(aIcon[0], aCentre[0], 8);
}

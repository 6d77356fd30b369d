// Animation channels of a page and its cells: the channels each makes and their file names, the
// first keyframe's recording, binding a loaded channel by its exact name, and playback reaching
// the box and the colours.
#include "GGENERIC_DocRootFixture.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_POLE.h"

namespace {

using QvSlideChannelsTest = QvDocRootTest;

const boost::shared_ptr<QvGeoKeyframe> kNoKeyframe;

const wchar_t* const kLookNames[] = {
    L"Color Fill R",   L"Color Fill G",   L"Color Fill B",   L"Color Fill A",   L"Color Stroke R", L"Color Stroke G",
    L"Color Stroke B", L"Color Stroke A", L"Gradient T",     L"Color Grad01 R", L"Color Grad01 G", L"Color Grad01 B",
    L"Color Grad01 A", L"Color Grad02 R", L"Color Grad02 G", L"Color Grad02 B", L"Color Grad02 A"};
const wchar_t* const kCellNames[] = {L"tx0", L"ty0", L"tx1", L"ty1", L"Rot X", L"Rot Y", L"Rot Z"};

std::vector<std::wstring> Names(QvItem& item) {
  std::vector<std::wstring> v;
  for (const boost::shared_ptr<QvGeoChannel>& sp : *item.Get_pvspGeoChannels()) v.push_back(sp->Get_wszName());
  return v;
}

// A channel as a file gives it back: a name, no accessors, owned by the item.
boost::shared_ptr<QvGeoChannel> Loaded(const wchar_t* wszName, const boost::shared_ptr<QvItem>& spOwner) {
  return boost::make_shared<QvGeoChannel>(wszName, spOwner, QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
}

TEST_F(QvSlideChannelsTest, ACellMakesItsBoxChannelsBeforeTheLookThePageOnlyTheLook) {
  const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  EXPECT_TRUE(spCell->GeoChannels_Create(false, kNoKeyframe));
  EXPECT_TRUE(spCanvas->GeoChannels_Create(false, kNoKeyframe));
  std::vector<std::wstring> vCell(std::begin(kCellNames), std::end(kCellNames));
  vCell.insert(vCell.end(), std::begin(kLookNames), std::end(kLookNames));
  EXPECT_EQ(Names(*spCell), vCell);
  EXPECT_EQ(Names(*spCanvas), std::vector<std::wstring>(std::begin(kLookNames), std::end(kLookNames)));
  for (const boost::shared_ptr<QvGeoChannel>& sp : *spCell->Get_pvspGeoChannels()) {
    EXPECT_TRUE(sp->Get_bGetValueBound() && sp->Get_bSetValueBound()) << sp->Get_wszName();
    EXPECT_EQ(sp->Get_nGeoPoles(), 0u);
  }
  // An item with channels gets no new ones.
  EXPECT_TRUE(spCell->GeoChannels_Create(true, kNoKeyframe));
  EXPECT_EQ(spCell->Get_nGeoChannels(), 24u);
}

TEST_F(QvSlideChannelsTest, TheFirstKeyframeRecordsEveryCurrentValue) {
  const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
  spCell->tx1 = 0.75;
  spCell->m_fRot[2] = 30.0;
  const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::make_shared<QvGeoKeyframe>();
  spKeyframe->Init(QV_KEYFRAME_CAMERA, 2.0, spCell);
  ASSERT_EQ(spCell->Get_nGeoChannels(), 24u);
  const auto Channel = [&](const wchar_t* wszName) {
    for (const boost::shared_ptr<QvGeoChannel>& sp : *spCell->Get_pvspGeoChannels())
      if (sp->Get_wszName() == wszName) return sp;
    return boost::shared_ptr<QvGeoChannel>();
  };
  for (const auto& [wszName, fValue] : {std::pair{L"tx1", 0.75}, {L"Rot Z", 30.0}}) {
    const boost::shared_ptr<QvGeoChannel> sp = Channel(wszName);
    ASSERT_TRUE(sp->Get_spGeoPole_ByKey(0.0)) << wszName;
    EXPECT_EQ(sp->Get_spGeoPole_ByKey(0.0)->m_fValue, fValue);
    ASSERT_TRUE(sp->Get_spGeoPole_ByKey(2.0)) << wszName;
    EXPECT_EQ(sp->Get_spGeoPole_ByKey(2.0)->m_fValue, fValue);
  }
  EXPECT_EQ(spKeyframe->Get_nGeoPoles(), 48u);
  // Recording again at the same time with nothing changed keeps one pole and marks none.
  spCell->GeoChannels_Update(QV_CHANNELOP_RECORD, 2.0, spKeyframe);
  EXPECT_EQ(Channel(L"tx1")->Get_nGeoPoles(), 2u);
  EXPECT_FALSE(Channel(L"tx1")->Get_spGeoPole_ByKey(2.0)->Get_bModified());
}

TEST_F(QvSlideChannelsTest, ALoadedChannelBindsByItsExactNameOnly) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
  const boost::shared_ptr<QvGeoChannel> spGradient = Loaded(L"Gradient T", spCanvas);
  EXPECT_TRUE(spCanvas->GeoChannels_Bind(spGradient));
  ASSERT_TRUE(spGradient->Get_bSetValueBound());
  spGradient->Add_spGeoPole(boost::make_shared<QvGeoPole>(0.25, 0.0));
  spGradient->UpdateState_FromGeoPoles(0.0);
  EXPECT_EQ(spCanvas->m_vGradientTs[0], 0.25f);
  // Names of the cell's table, or names that differ in case or spacing, bind nothing on a page.
  for (const wchar_t* wszName : {L"tx0", L"gradient t", L"Gradient  T", L"Color Fill R "}) {
    const boost::shared_ptr<QvGeoChannel> sp = Loaded(wszName, spCanvas);
    EXPECT_TRUE(spCanvas->GeoChannels_Bind(sp));
    EXPECT_FALSE(sp->Get_bGetValueBound() || sp->Get_bSetValueBound()) << wszName;
  }
  // On a cell the same name drives the box corner.
  const boost::shared_ptr<QvGeoChannel> spCorner = Loaded(L"tx0", spCell);
  EXPECT_TRUE(spCell->GeoChannels_Bind(spCorner));
  spCorner->Add_spGeoPole(boost::make_shared<QvGeoPole>(0.5, 0.0));
  spCorner->UpdateState_FromGeoPoles(0.0);
  EXPECT_EQ(spCell->tx0, 0.5);
  EXPECT_FALSE(spCell->GeoChannels_Bind(boost::shared_ptr<QvGeoChannel>()));
}

TEST_F(QvSlideChannelsTest, PlaybackMarksTheItemOnlyWhenAValueChanges) {
  const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
  spCell->GeoChannels_Create(true, kNoKeyframe);
  spCell->Set_bModified(false);
  spCell->GeoChannels_Update(QV_CHANNELOP_APPLY, 1.0, kNoKeyframe);
  EXPECT_FALSE(spCell->Get_bModified());
  (*spCell->Get_pvspGeoChannels())[1]->Get_spGeoPole_ByKey(0.0)->m_fValue = 0.4;
  spCell->GeoChannels_Update(QV_CHANNELOP_APPLY, 1.0, kNoKeyframe);
  EXPECT_EQ(spCell->ty0, 0.4);
  EXPECT_TRUE(spCell->Get_bModified());
}

// A file may hold a shorter gradient than the channels address: they read 0 and write nothing.
TEST_F(QvSlideChannelsTest, GradientChannelsStayInsideAShortList) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  spCanvas->m_vGradientColors.resize(1);
  spCanvas->m_vGradientTs.clear();
  spCanvas->GeoChannels_Create(true, kNoKeyframe);
  for (const boost::shared_ptr<QvGeoChannel>& sp : *spCanvas->Get_pvspGeoChannels()) {
    sp->Get_spGeoPole_ByKey(0.0)->m_fValue = 0.5;
    sp->UpdateState_FromGeoPoles(0.0);
  }
  EXPECT_EQ(spCanvas->m_vGradientColors.size(), 1u);
  EXPECT_EQ(spCanvas->m_vGradientColors[0].m_fG, 0.5);
  EXPECT_TRUE(spCanvas->m_vGradientTs.empty());
}

}  // namespace

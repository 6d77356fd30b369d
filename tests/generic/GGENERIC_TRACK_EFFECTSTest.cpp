// A project track's three effect slots hold the mixer's effects once the library's hosts are in:
// a compressor, a PRCRev reverb and a one-second echo, the echo checked by where an impulse comes
// back.
#include "GGENERIC_DocRootFixture.h"
#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "music/GMUSIC_UTILS.h"
#include "sound/GSOUND_COMPRESSOR.h"
#include "sound/GSOUND_MIXER.h"
#include "support/QvGeneratedLesson.h"

#include <Echo.h>
#include <PRCRev.h>

#include <boost/make_shared.hpp>

#include <fstream>

namespace {

// Where an impulse comes back out of a fully wet echo.
long TrackEchoImpulseAt(stk::Echo& echo, unsigned long nDelay) {
  echo.setEffectMix(1.0);
  echo.setDelay(nDelay);
  for (long i = 0; i < 50000; ++i)
    if (echo.tick(i == 0 ? 1.0 : 0.0) > 0.5) return i;
  return -1;
}

}  // namespace

class QvTrackEffectsTest : public QvDocRootTest {};

TEST_F(QvTrackEffectsTest, AResetTrackHoldsCompressorReverbAndEcho) {
  stk::Stk::setSampleRate(44100.0);
  const QvScopedHost<QvTrackMediaHost> scopedHost(boost::make_shared<QvLibraryTrackMediaHost>());
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  spTrack->Reset();
  struct {
    qvTrackFx eFx;
    const wchar_t* wszName;
    int eKind;
  } const kSlots[] = {{QV_TRACKFX_COMPRESSOR, L"Compressor", 0},
                      {QV_TRACKFX_REVERB, L"Reverb", 4},
                      {QV_TRACKFX_ECHO, L"Echo", 1}};
  for (const auto& slot : kSlots) {
    EXPECT_EQ(QvMusicUtils::Get_wszTrackFx(slot.eFx), slot.wszName);
    const boost::shared_ptr<QvMixerEffect> spEffect =
        boost::dynamic_pointer_cast<QvMixerEffect>(spTrack->Get_spMixerEffect(slot.eFx));
    ASSERT_TRUE(spEffect) << slot.eFx;
    EXPECT_EQ(spEffect->Get_eKind(), slot.eKind);
    ASSERT_TRUE(spEffect->Get_spUnit()) << slot.eFx;
  }
  const auto unitOf = [&](int eFx) {
    return boost::static_pointer_cast<QvMixerEffect>(spTrack->Get_spMixerEffect(eFx))->Get_spUnit();
  };
  EXPECT_TRUE(boost::dynamic_pointer_cast<stk::Compressor>(unitOf(QV_TRACKFX_COMPRESSOR)));
  EXPECT_TRUE(boost::dynamic_pointer_cast<stk::PRCRev>(unitOf(QV_TRACKFX_REVERB)));
  const boost::shared_ptr<stk::Echo> spEcho = boost::dynamic_pointer_cast<stk::Echo>(unitOf(QV_TRACKFX_ECHO));
  ASSERT_TRUE(spEcho);
  // The echo holds exactly one second: 44100 samples are taken, 44101 refused (the delay stays
  // where it was).
  EXPECT_EQ(TrackEchoImpulseAt(*spEcho, 44100), 44100);
  EXPECT_NE(TrackEchoImpulseAt(*spEcho, 44101), 44101);

  // A copied track gets effects of its own that share the units.
  const boost::shared_ptr<QvTrack> spCopy = boost::static_pointer_cast<QvTrack>(spTrack->Get_spNewCopy());
  for (int eFx = 0; eFx < QV_TRACKFX_COUNT; ++eFx) {
    const auto spMine = boost::static_pointer_cast<QvMixerEffect>(spTrack->Get_spMixerEffect(eFx));
    const auto spTheirs = boost::dynamic_pointer_cast<QvMixerEffect>(spCopy->Get_spMixerEffect(eFx));
    ASSERT_TRUE(spTheirs);
    EXPECT_NE(spMine, spTheirs);
    EXPECT_EQ(spMine->Get_spUnit(), spTheirs->Get_spUnit());
  }
}

// A slide of many tracks reads without making one effect unit: each track holds its three effects
// by kind, and an echo's second of delay is made only when sound passes through it, then sounds as
// STK's own echo does. A track copied before that shares the unit its original makes later.
TEST_F(QvTrackEffectsTest, ASlideOfManyTracksMakesNoEffectUnitUntilSoundPassesThroughOne) {
  stk::Stk::setSampleRate(44100.0);
  constexpr unsigned kTracks = 400;
  const std::filesystem::path fsSlide = m_fsFolder / "Tracks.xli";
  std::ofstream(fsSlide, std::ios::binary) << QvGeneratedLesson::LargeSlideText(kTracks, 1, 4, false);
  AddProject()->Set_bTarget(true);
  const boost::shared_ptr<QvSlide> spSlide = [] {
    const QvScopeGenDefaultChildren defaults(false);
    return boost::make_shared<QvSlide>();
  }();
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOSlide_Read(QvBoostPath(fsSlide), spSlide, {}));
  ASSERT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_TRACK), kTracks);
  std::vector<boost::shared_ptr<QvTrack>> vspTracks;
  for (const boost::shared_ptr<QvItem>& spItem : *spSlide->Get_pvspItems(QV_SLIDEROOT_TRACK))
    vspTracks.push_back(boost::dynamic_pointer_cast<QvTrack>(spItem));
  const auto effectOf = [](const boost::shared_ptr<QvTrack>& spTrack, int eFx) {
    return boost::dynamic_pointer_cast<QvMixerEffect>(spTrack->Get_spMixerEffect(eFx));
  };
  const auto unitsMade = [&] {
    unsigned nMade = 0;
    for (const boost::shared_ptr<QvTrack>& spTrack : vspTracks)
      for (int eFx = 0; eFx < QV_TRACKFX_COUNT; ++eFx) nMade += effectOf(spTrack, eFx)->Get_bUnitMade();
    return nMade;
  };
  for (const boost::shared_ptr<QvTrack>& spTrack : vspTracks) {
    ASSERT_TRUE(spTrack);
    for (int eFx = 0; eFx < QV_TRACKFX_COUNT; ++eFx) ASSERT_TRUE(effectOf(spTrack, eFx)) << eFx;
    EXPECT_EQ(effectOf(spTrack, QV_TRACKFX_ECHO)->Get_eKind(), QV_MIXEREFFECT_ECHO);
  }
  EXPECT_EQ(unitsMade(), 0u);

  const boost::shared_ptr<QvTrack> spCopy = boost::static_pointer_cast<QvTrack>(vspTracks[7]->Get_spNewCopy());
  EXPECT_FALSE(effectOf(spCopy, QV_TRACKFX_ECHO)->Get_bUnitMade());
  stk::StkFrames in(44100 + 8, 1), out(44100 + 8, 1);
  in[0] = 1.0;
  in[3] = -0.25;
  ASSERT_TRUE(effectOf(vspTracks[7], QV_TRACKFX_ECHO)->tick(in, out, nullptr));
  EXPECT_EQ(unitsMade(), 1u);
  EXPECT_TRUE(effectOf(spCopy, QV_TRACKFX_ECHO)->Get_bUnitMade());
  EXPECT_FALSE(effectOf(spCopy, QV_TRACKFX_REVERB)->Get_bUnitMade());
  stk::Echo reference(44100);
  for (unsigned zi = 0; zi < in.size(); ++zi) ASSERT_DOUBLE_EQ(out[zi], reference.tick(in[zi])) << zi;
}

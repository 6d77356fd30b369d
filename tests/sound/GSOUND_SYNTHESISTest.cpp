// The synthesis catalogue: every name against the class STK itself builds for the entry (its
// demangled type), the refusals, STK's own error shown once, and items sharing their unit.
#include "sound/GSOUND_SYNTHESIS.h"

#include <gtest/gtest.h>

#include <Stk.h>
#include <cxxabi.h>

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <typeinfo>

#include "basics/QvUtf8.h"
#include "support/QvTestPanels.h"

namespace {

// "stk::Whistle" for a Whistle, as the compiler names the built object's class.
std::wstring SynthesisClassName(const stk::Stk& unit) {
  int iStatus = 0;
  char* psz = abi::__cxa_demangle(typeid(unit).name(), nullptr, nullptr, &iStatus);
  const std::string sz = psz && iStatus == 0 ? psz : "";
  std::free(psz);
  return QvUtf8::Decode(sz);
}

// The entry's unit through the typed builder of its kind.
boost::shared_ptr<stk::Stk> SynthesisTyped(int eKind, unsigned zi) {
  switch (eKind) {
    case QV_SYNTHESIS_GENERATOR: return QvSynthesis::Get_spNewStk(static_cast<qvStGenerator>(zi));
    case QV_SYNTHESIS_FILTER: return QvSynthesis::Get_spNewStk(static_cast<qvStFilter>(zi));
    case QV_SYNTHESIS_FUNCTION: return QvSynthesis::Get_spNewStk(static_cast<qvStFunction>(zi));
    case QV_SYNTHESIS_INSTRUMENT: return QvSynthesis::Get_spNewStk(static_cast<qvStInstrument>(zi));
    case QV_SYNTHESIS_EFFECT: return QvSynthesis::Get_spNewStk(static_cast<qvStEffect>(zi));
    case QV_SYNTHESIS_WVOUT: return QvSynthesis::Get_spNewStk(static_cast<qvStWvOut>(zi));
    case QV_SYNTHESIS_WVIN: return QvSynthesis::Get_spNewStk(static_cast<qvStWvIn>(zi));
    default: return {};
  }
}

}  // namespace

TEST(QvSynthesisTest, EveryNameIsTheClassOfTheUnitItBuilds) {
  stk::Stk::setSampleRate(44100.0);
  QvTestPanels::Clear();
  const unsigned kCounts[QV_SYNTHESIS_COUNT] = {11, 10, 3, 28, 6, 3, 3};
  unsigned nEntries = 0;
  for (int eKind = 0; eKind < QV_SYNTHESIS_COUNT; ++eKind) {
    for (unsigned zi = 0; zi < kCounts[eKind]; ++zi) {
      const std::wstring wszName = QvSynthesis::Get_szStk(static_cast<qvSynthesis>(eKind), zi);
      ASSERT_FALSE(wszName.empty()) << eKind << "/" << zi;
      ++nEntries;
      // The singing wave needs a file, the real-time wave units a sound card, the network output
      // a server to connect to and the network input a socket of its own, whose thread outlives
      // the unit in STK and reads freed memory: they are not built here.
      const bool bSkip = (eKind == QV_SYNTHESIS_GENERATOR && zi == 5) ||
                         ((eKind == QV_SYNTHESIS_WVOUT || eKind == QV_SYNTHESIS_WVIN) && zi >= 1);
      if (bSkip) continue;
      QvSynthesis item;
      ASSERT_TRUE(item.Init(static_cast<qvSynthesis>(eKind), zi)) << eKind << "/" << zi;
      EXPECT_EQ(SynthesisClassName(*item.Get_spStk()), L"stk::" + wszName) << eKind << "/" << zi;
      // The typed builder of the kind makes a new unit of the same class.
      const boost::shared_ptr<stk::Stk> spTyped = SynthesisTyped(eKind, zi);
      ASSERT_TRUE(spTyped) << eKind << "/" << zi;
      EXPECT_NE(spTyped, item.Get_spStk());
      EXPECT_EQ(SynthesisClassName(*spTyped), L"stk::" + wszName) << eKind << "/" << zi;
    }
    // Past the table nothing is built and nothing is said.
    QvSynthesis item;
    EXPECT_FALSE(item.Init(static_cast<qvSynthesis>(eKind), kCounts[eKind])) << eKind;
    EXPECT_FALSE(SynthesisTyped(eKind, kCounts[eKind])) << eKind;
  }
  EXPECT_EQ(nEntries, 64u);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  struct {
    int eKind;
    unsigned zi;
    const wchar_t* wszName;
  } const kNames[] = {{3, 17, L"Whistle"}, {3, 18, L"BeeThree"}, {3, 27, L"Moog"}, {0, 5, L"SingWave"},
                      {5, 1, L"RtWvOut"},  {6, 2, L"InetWvIn"},  {7, 0, L""},      {-1, 0, L""}};
  for (const auto& c : kNames) EXPECT_EQ(QvSynthesis::Get_szStk(static_cast<qvSynthesis>(c.eKind), c.zi), c.wszName);
}

TEST(QvSynthesisTest, AUnitStkRefusesIsReportedOnceAndTheOldUnitStays) {
  stk::Stk::setSampleRate(44100.0);
  QvSynthesis item(QV_SYNTHESIS_EFFECT, 0);
  EXPECT_FALSE(item.Get_spStk());
  EXPECT_EQ(item.Get_eKind(), QV_SYNTHESIS_EFFECT);
  ASSERT_TRUE(item.Init(QV_SYNTHESIS_EFFECT, 0));
  const boost::shared_ptr<stk::Stk> spEcho = item.Get_spStk();
  QvTestPanels::Clear();
  EXPECT_FALSE(item.Init(QV_SYNTHESIS_GENERATOR, 5));
  const std::vector<std::wstring> vMessages = QvTestPanels::Messages();
  ASSERT_EQ(vMessages.size(), 1u);
  EXPECT_NE(vMessages[0].find(L"FileRead"), std::wstring::npos) << QvUtf8::Encode(vMessages[0]);
  EXPECT_EQ(item.Get_spStk(), spEcho);
  EXPECT_FALSE(item.Init(static_cast<qvSynthesis>(7), 0));
  EXPECT_EQ(item.Get_spStk(), spEcho);
  // Init leaves the item's own pair alone.
  EXPECT_EQ(item.Get_eKind(), QV_SYNTHESIS_EFFECT);

  // Copies share the unit; the name is a single space whatever is set.
  const auto spCopy = boost::static_pointer_cast<QvSynthesis>(item.Get_spNewCopy());
  EXPECT_EQ(spCopy->Get_spStk(), spEcho);
  spCopy->Set_wszName(L"Lead");
  EXPECT_EQ(spCopy->Get_wszName(), L" ");
  EXPECT_FALSE(item.Assign({}));
}

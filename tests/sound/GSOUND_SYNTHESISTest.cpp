// The synthesis catalogue: every name against the class STK itself builds for the entry (its
// demangled type), the refusals, STK's own error shown once, items sharing their unit, and the
// network input's reading thread gone with its unit (the kernel's count of the process's threads).
#include "sound/GSOUND_SYNTHESIS.h"

#include <gtest/gtest.h>

// STK's thread and socket headers pick their system calls by this switch, as its own build does.
#ifndef __OS_LINUX__
#define __OS_LINUX__
#endif
#include <InetWvIn.h>
#include <Stk.h>
#include <cxxabi.h>
#include <dirent.h>

#include <boost/make_shared.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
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

// The ids of this process's threads as the kernel lists them.
std::set<std::string> SynthesisThreads() {
  std::set<std::string> sz;
  DIR* pDir = opendir("/proc/self/task");
  if (!pDir) return sz;
  while (const dirent* pEntry = readdir(pDir))
    if (pEntry->d_name[0] != '.') sz.insert(pEntry->d_name);
  closedir(pDir);
  return sz;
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
      // The singing wave needs a file, the real-time wave units a sound card and the network
      // output a server to connect to: they are not built here.
      const bool bSkip = (eKind == QV_SYNTHESIS_GENERATOR && zi == 5) ||
                         ((eKind == QV_SYNTHESIS_WVOUT || eKind == QV_SYNTHESIS_WVIN) && zi == 1) ||
                         (eKind == QV_SYNTHESIS_WVOUT && zi == 2);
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

// STK's network input reads on a thread of its own from its constructor on. When the unit goes, its
// thread must be gone too (STK's own destructor leaves it running on the freed unit): whether the
// unit was idle (the thread between two naps) or listening on a UDP socket (the thread waiting on
// the socket without a time-out, for ever). Released on a thread of the test's, so a release that
// never returns fails here instead of hanging the run.
TEST(QvSynthesisTest, TheNetworkInputsThreadIsJoinedBeforeTheUnitGoes) {
  stk::Stk::setSampleRate(44100.0);
  for (const bool bListening : {false, true}) {
    SCOPED_TRACE(bListening ? "listening" : "idle");
    const std::set<std::string> szBefore = SynthesisThreads();
    auto spItem = boost::make_shared<QvSynthesis>(QV_SYNTHESIS_WVIN, 2);
    ASSERT_TRUE(spItem->Init(QV_SYNTHESIS_WVIN, 2));
    auto spInput = boost::dynamic_pointer_cast<stk::InetWvIn>(spItem->Get_spStk());
    ASSERT_TRUE(spInput);
    std::vector<std::string> vszNew;
    for (const std::string& sz : SynthesisThreads())
      if (!szBefore.count(sz)) vszNew.push_back(sz);
    ASSERT_EQ(vszNew.size(), 1u) << "the unit starts one thread";
    const std::string szTask = "/proc/self/task/" + vszNew[0];
    if (bListening) {
      // Port 0: any free port the system gives.
      spInput->listen(0, 1, stk::Stk::STK_SINT16, stk::Socket::PROTO_UDP);
      ASSERT_TRUE(spInput->isConnected());
    }
    // A copy shares the unit: the thread stays until the last holder lets go.
    auto spCopy = boost::static_pointer_cast<QvSynthesis>(spItem->Get_spNewCopy());
    spItem.reset();
    spInput.reset();
    EXPECT_TRUE(std::filesystem::exists(szTask));
    auto spReleased = boost::make_shared<std::atomic<bool>>(false);
    std::thread([spLast = std::move(spCopy), spReleased]() mutable {
      spLast.reset();
      *spReleased = true;
    }).detach();
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!*spReleased && std::chrono::steady_clock::now() < tEnd)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(*spReleased) << "releasing the unit never returned";
    // Joined: the kernel lets go of a thread's entry a moment after the join sees it end, far
    // less than the 100 ms STK's thread naps between two looks at its flag.
    for (int zi = 0; zi < 100 && std::filesystem::exists(szTask); ++zi)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    EXPECT_FALSE(std::filesystem::exists(szTask)) << "the unit's thread outlived it";
  }
}

// Allocations made to fail, for the tests of what the program does when the memory runs out.
#pragma once

// The allocations of this thread still to succeed while a test arms the count (-1: every one
// succeeds): the one that finds it at zero throws std::bad_alloc as the system's would, and the
// ones after it succeed again, unless g_bQvAllocationsFailForGood says the memory stays gone:
// then every one after it fails too. The test program's own operator new keeps them (in
// GGENERIC_UIFILEIO_XMLTest.cpp), and asks the new handler as the library's does; under the
// sanitizers nothing is replaced (kbQvTestSanitized), and the tests that arm it are skipped.
extern thread_local long g_nQvAllocationsLeft;
extern thread_local bool g_bQvAllocationsFailForGood;

// Arms the count for a scope: the n-th allocation in it fails (counted from 0), and with bForGood
// every one after it; the count is disarmed when the scope ends. Armed with -1 nothing fails, and
// Get_nMade tells how many allocations the scope made, so that a test first runs a step whole to
// learn how many it has to fail in turn.
class QvScopeFailingAllocation {
public:
  explicit QvScopeFailingAllocation(long nFailAt, bool bForGood = false)
      : m_nArmed(nFailAt < 0 ? kUnlimited : nFailAt) {
    g_bQvAllocationsFailForGood = bForGood;
    g_nQvAllocationsLeft = m_nArmed;
  }
  ~QvScopeFailingAllocation() {
    g_nQvAllocationsLeft = -1;
    g_bQvAllocationsFailForGood = false;
  }
  QvScopeFailingAllocation(const QvScopeFailingAllocation&) = delete;
  QvScopeFailingAllocation& operator=(const QvScopeFailingAllocation&) = delete;
  long Get_nMade() const { return g_nQvAllocationsLeft < 0 ? m_nArmed + 1 : m_nArmed - g_nQvAllocationsLeft; }

private:
  static constexpr long kUnlimited = 1L << 40;
  long m_nArmed;
};

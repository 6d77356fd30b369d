#include "zuza/Notifier.h"

#include <gtest/gtest.h>

#include "support/QvTestLog.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ZUZA;

class Talker;

class TalkerListener {
 public:
  typedef Talker notifier_type;
  virtual ~TalkerListener() = default;
  virtual void Talker_Said(Talker*, int) {}
};

class Talker : public Notifier<TalkerListener> {
 public:
  ~Talker() override { notifyDeleted(this); }
  void say(int n) { notify(&TalkerListener::Talker_Said, this, n); }
};

// Records what it hears in one shared log and runs an optional action on each callback.
class Ear : public Listener<TalkerListener> {
 public:
  Ear(std::string n, std::vector<std::string>* log) : name(std::move(n)), log_(log) {}
  void Talker_Said(Talker* t, int n) override {
    log_->push_back(name + ":" + std::to_string(n));
    if (action) action(t);
  }
  void Notifier_Deleted(Talker*) override { log_->push_back(name + ":gone"); }
  std::string name;
  std::function<void(Talker*)> action;

 private:
  std::vector<std::string>* log_;
};

TEST(ZuzaVoidList, HoldsEachPointerOnceAndReportsMisuse) {
  Impl::void_list l;
  int a = 0, b = 0;
  EXPECT_TRUE(l.push_back(&a));
  EXPECT_FALSE(l.push_back(&a));
  EXPECT_TRUE(l.push_back(&b));
  EXPECT_EQ(l.size(), 2u);
  {
    QvTestLog log;
    EXPECT_TRUE(l.erase(&a));
    EXPECT_FALSE(l.erase(&a));
    EXPECT_TRUE(l.push_back(nullptr));
    EXPECT_EQ(log.Lines(), (std::vector<std::wstring>{L"ZUZA: void_list use error",
                                                       L"ZUZA: void_list::push_back(0) - may be an error"}));
  }
  EXPECT_EQ(l.items(), (std::vector<void*>{&b, nullptr}));
}

// Erased pointers leave gaps that later insertions close up: order, membership and the walk by slot
// stay right through heavy churn (a song's thousands of tracks come and go this way), for lists that
// stay a few slots long, cross into hashing and back, and stay long; filled with a search for each
// pointer or appended unsearched, the hash then made at the first search.
TEST(ZuzaVoidList, KeepsAttachOrderThroughGapsAndClosingUp) {
  // A negative count appends.
  for (const int nCase : {6, 12, 30, 300, -6, -12, -30, -300}) {
    const int nCells = std::abs(nCase);
    const bool bAppended = nCase < 0;
    SCOPED_TRACE(testing::Message() << nCells << (bAppended ? " appended" : " pushed"));
    Impl::void_list l;
    std::vector<int> cells(static_cast<std::size_t>(nCells));
    const int nFirst = 2 * nCells / 3;
    std::vector<void*> expected;
    for (int i = 0; i < nFirst; ++i) {
      if (bAppended) l.append(&cells[i]);
      else l.push_back(&cells[i]);
    }
    EXPECT_FALSE(l.push_back(&cells[nFirst - 1]));
    for (int i = 0; i < nFirst; ++i) {
      if (i % 3 != 0) {
        EXPECT_TRUE(l.erase(&cells[i]));
      }
    }
    for (int i = 0; i < nFirst; i += 3) expected.push_back(&cells[i]);
    for (int i = nFirst; i < nCells; ++i) {
      if (bAppended) l.append(&cells[i]);
      else l.push_back(&cells[i]);
      expected.push_back(&cells[i]);
    }
    EXPECT_EQ(l.items(), expected);
    EXPECT_EQ(l.size(), expected.size());
    EXPECT_FALSE(l.contains(&cells[1]));
    EXPECT_TRUE(l.contains(&cells[3]));
    EXPECT_FALSE(l.push_back(&cells[3]));
    // Erasing during a walk by slot never moves what is still ahead of it.
    std::vector<void*> walked;
    for (unsigned i = 0; i < l.slotCount(); ++i) {
      void* p = l.slotAt(i);
      if (Impl::void_list::isGap(p)) continue;
      walked.push_back(p);
      l.erase(p);
      EXPECT_FALSE(l.contains(p));
    }
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(l.size(), 0u);
    EXPECT_EQ(l.slotCount(), 0u);
    // Emptied, it takes pointers again, the erased ones too.
    EXPECT_TRUE(l.push_back(&cells[1]));
    EXPECT_TRUE(l.contains(&cells[1]));
  }
}

// A list moved keeps its pointers in order whether they sit in its first slots or past them, and
// the list moved from is empty and takes pointers again (a notifier empties its list this way).
TEST(ZuzaVoidList, AMovedListKeepsItsPointersAndLeavesAnEmptyOne) {
  for (const int n : {1, 2, 3, 9}) {
    SCOPED_TRACE(n);
    std::vector<int> cells(static_cast<std::size_t>(n));
    std::vector<void*> expected;
    Impl::void_list from;
    for (int& c : cells) {
      from.push_back(&c);
      expected.push_back(&c);
    }
    Impl::void_list to;
    int other = 0;
    to.push_back(&other);
    to = std::move(from);
    EXPECT_EQ(to.items(), expected);
    EXPECT_TRUE(to.contains(&cells.back()));
    EXPECT_FALSE(to.contains(&other));
    EXPECT_EQ(from.size(), 0u);
    EXPECT_EQ(from.slotCount(), 0u);
    EXPECT_TRUE(from.push_back(&cells.front()));
    EXPECT_EQ(from.items(), std::vector<void*>{&cells.front()});
  }
}

// Each case builds a talker with three ears A, B, C attached in that order, lets a callback change
// the links during one notification, and expects what the log shows after it and a second one.
TEST(ZuzaNotifier, CallbacksMayChangeTheLinksDuringANotification) {
  struct Case {
    const char* what;
    std::function<void(Talker*, Ear&, Ear&, Ear&, std::unique_ptr<Ear>&)> rig;
    std::vector<std::string> expected;
  } cases[] = {
      {"plain", [](Talker*, Ear&, Ear&, Ear&, std::unique_ptr<Ear>&) {}, {"A:1", "B:1", "C:1", "A:2", "B:2", "C:2"}},
      {"A detaches B",
       [](Talker*, Ear& a, Ear& b, Ear&, std::unique_ptr<Ear>&) {
         a.action = [&b](Talker* t) { b.detach(t); };
       },
       {"A:1", "C:1", "A:2", "C:2"}},
      {"A attaches D",
       [](Talker*, Ear& a, Ear&, Ear&, std::unique_ptr<Ear>& d) {
         a.action = [&d](Talker* t) {
           if (d && !d->attachedTo(t)) d->attach(t);
         };
       },
       {"A:1", "B:1", "C:1", "A:2", "B:2", "C:2", "D:2"}},
      {"B detaches itself",
       [](Talker*, Ear&, Ear& b, Ear&, std::unique_ptr<Ear>&) {
         b.action = [&b](Talker* t) { b.detach(t); };
       },
       {"A:1", "B:1", "C:1", "A:2", "C:2"}},
  };
  for (auto& c : cases) {
    std::vector<std::string> log;
    Talker t;
    Ear a("A", &log), b("B", &log), cc("C", &log);
    std::unique_ptr<Ear> d(new Ear("D", &log));
    a.attach(&t);
    b.attach(&t);
    cc.attach(&t);
    c.rig(&t, a, b, cc, d);
    t.say(1);
    t.say(2);
    log.erase(std::remove(log.begin(), log.end(), std::string("D:gone")), log.end());
    EXPECT_EQ(log, c.expected) << c.what;
    a.action = b.action = cc.action = nullptr;
  }
}

TEST(ZuzaNotifier, EitherEndMayDieFirst) {
  std::vector<std::string> log;
  Ear a("A", &log), b("B", &log), c("C", &log);
  {
    Talker t;
    a.attach(&t);
    b.attach(&t);
    b.attach(&t);  // twice changes nothing
    c.attach(&t);
    EXPECT_EQ(t.listenerCount(), 3u);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"A:gone", "B:gone", "C:gone"}));
  log.clear();
  Talker t1, t2;
  {
    Ear e("E", &log);
    e.attach(&t1);
    e.attach(&t2);
  }
  EXPECT_EQ(t1.listenerCount(), 0u);
  EXPECT_EQ(t2.listenerCount(), 0u);
  t1.say(1);
  t2.say(2);
  EXPECT_TRUE(log.empty());
  QvTestLog quiet;
  a.detach(&t1);  // never attached: one diagnostic, nothing changed
  EXPECT_EQ(quiet.Lines(), std::vector<std::wstring>{L"ZUZA: void_list use error"});
}

}  // namespace

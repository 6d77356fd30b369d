// The window's sync answer: when the rule answers (at once when the view is up to date, at the
// frame that shows what is due otherwise), the view's frame counts it reads, and the order of Qt's
// posted work it stands on (a widget's update drawn before a round posted behind it), on Qt's
// offscreen platform.
#include "QvSyncAnswerRule.h"
#include "QvViewFrames.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using eAction = QvSyncAnswerRule::eAction;
constexpr eAction kNothing = QvSyncAnswerRule::kNothing;
constexpr eAction kCheck = QvSyncAnswerRule::kCheck;
constexpr eAction kAnswer = QvSyncAnswerRule::kAnswer;

// One step of a question's life: a question asked, a round of the posted work run (for the
// question current or the one before), a frame shown; the asks made so far and those the view's
// last drawing showed; what the rule is to do.
struct qvStep {
  enum { kAsked, kChecked, kCheckedEarlier, kShown } eWhat;
  unsigned long nAsked, nDrawn;
  eAction eExpected;
};

struct qvCase {
  const char* szName;
  std::vector<qvStep> vSteps;
};

TEST(QvSyncAnswerRuleTest, AnswersAtOnceWhenUpToDateAndAtTheFrameThatShowsWhatIsDue) {
  const qvCase aCases[] = {
      {"up to date: two rounds of the posted work, then the answer, no frame",
       {{qvStep::kAsked, 7, 7, kCheck}, {qvStep::kChecked, 7, 7, kCheck}, {qvStep::kChecked, 7, 7, kAnswer},
        {qvStep::kShown, 7, 7, kNothing}}},
      {"a frame due: a frame composed without drawing the view does not answer, the drawn one does",
       {{qvStep::kAsked, 5, 4, kNothing}, {qvStep::kShown, 5, 4, kNothing}, {qvStep::kShown, 5, 5, kAnswer},
        {qvStep::kShown, 6, 6, kNothing}}},
      {"work the events posted asks a frame during the rounds: its frame answers",
       {{qvStep::kAsked, 3, 3, kCheck}, {qvStep::kChecked, 4, 3, kNothing}, {qvStep::kShown, 4, 3, kNothing},
        {qvStep::kShown, 4, 4, kAnswer}}},
      {"an ask in the second round still holds the answer",
       {{qvStep::kAsked, 3, 3, kCheck}, {qvStep::kChecked, 3, 3, kCheck}, {qvStep::kChecked, 4, 3, kNothing},
        {qvStep::kShown, 4, 4, kAnswer}}},
      {"a frame shown during the rounds, nothing due: it answers, the rounds after it do nothing",
       {{qvStep::kAsked, 2, 2, kCheck}, {qvStep::kShown, 2, 2, kAnswer}, {qvStep::kChecked, 2, 2, kNothing}}},
      {"the frame that shows the ask answers though its drawing asked the next (playback)",
       {{qvStep::kAsked, 9, 8, kNothing}, {qvStep::kShown, 10, 9, kAnswer}}},
      {"a round left by the question before counts for none",
       {{qvStep::kAsked, 2, 2, kCheck}, {qvStep::kAsked, 2, 2, kCheck}, {qvStep::kCheckedEarlier, 2, 2, kNothing},
        {qvStep::kChecked, 2, 2, kCheck}, {qvStep::kChecked, 2, 2, kAnswer}}},
      {"a question replacing one that waits for a frame waits for the frame it is due",
       {{qvStep::kAsked, 4, 3, kNothing}, {qvStep::kAsked, 5, 3, kNothing}, {qvStep::kShown, 5, 4, kNothing},
        {qvStep::kShown, 5, 5, kAnswer}}},
  };
  for (const qvCase& c : aCases) {
    SCOPED_TRACE(c.szName);
    QvSyncAnswerRule rule;
    unsigned nEarlier = 0;
    for (std::size_t zi = 0; zi < c.vSteps.size(); ++zi) {
      const qvStep& step = c.vSteps[zi];
      SCOPED_TRACE("step " + std::to_string(zi + 1));
      eAction eGot = kNothing;
      switch (step.eWhat) {
        case qvStep::kAsked:
          nEarlier = rule.Get_nQuestion();
          eGot = rule.Asked(step.nAsked, step.nDrawn);
          break;
        case qvStep::kChecked: eGot = rule.Checked(rule.Get_nQuestion(), step.nAsked, step.nDrawn); break;
        case qvStep::kCheckedEarlier: eGot = rule.Checked(nEarlier, step.nAsked, step.nDrawn); break;
        case qvStep::kShown: eGot = rule.FrameShown(step.nDrawn); break;
      }
      EXPECT_EQ(eGot, step.eExpected);
    }
  }
}

TEST(QvViewFramesTest, AnAskIsDueFromItsCallUntilTheViewBeginsToDraw) {
  QvViewFrames::Drawing();
  EXPECT_EQ(QvViewFrames::Get_nAsked(), QvViewFrames::Get_nDrawn());
  // Queued (from the display link's thread, say) the ask is due before the update is posted.
  QvViewFrames::AskQueued(nullptr);
  QvViewFrames::Ask(nullptr);
  EXPECT_EQ(QvViewFrames::Get_nAsked(), QvViewFrames::Get_nDrawn() + 2);
  QvViewFrames::Drawing();
  EXPECT_EQ(QvViewFrames::Get_nAsked(), QvViewFrames::Get_nDrawn());
}

// Qt's order the rule stands on: the update a widget asks for, directly or from work posted at the
// normal priority by work posted before the question, is drawn before the second round posted at
// the low priority behind the question.
class QvRounds final : public QObject {
public:
  static QEvent::Type Type() {
    static const QEvent::Type eType = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eType;
  }
  explicit QvRounds(std::vector<std::string>& vOrder) : m_vOrder(vOrder) {}
  void Post() { QCoreApplication::postEvent(this, new QEvent(Type()), Qt::LowEventPriority); }
  bool event(QEvent* pEvent) override {
    if (pEvent->type() != Type()) return QObject::event(pEvent);
    m_vOrder.push_back("round");
    if (++m_nRounds < QvSyncAnswerRule::kRounds) Post();
    return true;
  }
  int m_nRounds = 0;

private:
  std::vector<std::string>& m_vOrder;
};

class QvPaints final : public QObject {
public:
  explicit QvPaints(std::vector<std::string>& vOrder) : m_vOrder(vOrder) {}
  bool eventFilter(QObject*, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::Paint) m_vOrder.push_back("paint");
    return false;
  }

private:
  std::vector<std::string>& m_vOrder;
};

TEST(QvScriptSyncOrderTest, AnUpdateAskedBeforeTheQuestionIsDrawnBeforeTheLastRound) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "test_linux_shell";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);
  // The update asked by the event's handler itself, by work it posted, by work that work posted.
  for (int nDepth = 0; nDepth <= 2; ++nDepth) {
    SCOPED_TRACE("posted " + std::to_string(nDepth) + " deep");
    QWidget window;
    window.resize(200, 120);
    QWidget child(&window);
    child.setGeometry(10, 10, 50, 40);
    window.show();
    for (int n = 0; n < 100 && !window.windowHandle()->isExposed(); ++n) QCoreApplication::processEvents();
    ASSERT_TRUE(window.windowHandle()->isExposed());
    QCoreApplication::sendPostedEvents();
    std::vector<std::string> vOrder;
    QvPaints paints(vOrder);
    child.installEventFilter(&paints);
    QvRounds rounds(vOrder);
    // The handler of an event before the question...
    std::function<void(int)> fnWork = [&](int nLeft) {
      if (nLeft == 0) return child.update();
      QMetaObject::invokeMethod(&child, [&fnWork, nLeft] { fnWork(nLeft - 1); }, Qt::QueuedConnection);
    };
    fnWork(nDepth);
    // ...then the question's own handler, behind the work already posted.
    QTimer::singleShot(0, &rounds, [&rounds] { rounds.Post(); });
    for (int n = 0; n < 1000 && rounds.m_nRounds < QvSyncAnswerRule::kRounds; ++n)
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    ASSERT_EQ(rounds.m_nRounds, QvSyncAnswerRule::kRounds);
    ASSERT_FALSE(vOrder.empty());
    EXPECT_EQ(vOrder.back(), "round");
    std::string szOrder;
    for (const std::string& sz : vOrder) szOrder += sz + " ";
    EXPECT_NE(szOrder.find("paint"), std::string::npos) << szOrder;
    EXPECT_LT(szOrder.find("paint"), szOrder.rfind("round")) << szOrder;
  }
}

}  // namespace

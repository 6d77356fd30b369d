// The native files' element writer running out of memory at each of its allocations: the failure
// reaches the writer's caller as std::bad_alloc (from the step, or from asking for the text when
// it was a closing tag that failed), never from a destructor, which would end the program.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <string>

#include "generic/files/GGENERIC_UIFILEIO_XML.h"
#include "support/QvSanitized.h"

// The allocations of this program counted down while a test arms the count: the one that reaches
// zero fails as the system's would. The sanitizer keeps its own allocator, so there nothing is
// replaced and the test is skipped.
namespace {
thread_local long s_nXmlAllocationsLeft = -1;
}

#if !QV_TEST_SANITIZED
void* operator new(std::size_t n) {
  if (s_nXmlAllocationsLeft >= 0 && s_nXmlAllocationsLeft-- == 0) throw std::bad_alloc();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

// A document of every kind of step: attributes plain and escaped, a text alone, a text that turns
// to children, nested elements, an attribute after children. Names of the length given, so that
// across lengths the text's growth falls on every step, the closing tags' among them.
void WriteEveryStep(QvXmlOutDocument& document, const std::string& szName) {
  QvXmlOut root(document, szName);
  root.SetAttribute("bpm", "96");
  root.SetAttribute(szName, "Caf\xC3\xA9 & <Bar>");
  {
    QvXmlOut title(root, szName);
    title.AddText("Verse < 1");
  }
  {
    QvXmlOut mixed(root, szName);
    mixed.AddText("before");
    {
      QvXmlOut inner(mixed, szName);
      inner.SetAttribute("a", szName);
      { QvXmlOut deepest(inner, szName); }
      inner.SetAttribute("b", "after a child");
    }
    mixed.AddText("after & more");
  }
  root.SetAttribute("end", "<after every child>");
}

// Runs the writer with the n-th allocation failing. 0: the whole text; 1: the step threw; 2: no
// step threw but the text was refused (a closing tag failed); 3: something else went wrong.
int OutOfMemoryTrial(const std::string& szName, long nFailAt, const std::string& szWhole) {
  QvXmlOutDocument document;
  bool bThrown = false;
  s_nXmlAllocationsLeft = nFailAt;
  try {
    WriteEveryStep(document, szName);
  } catch (const std::bad_alloc&) {
    bThrown = true;
  }
  s_nXmlAllocationsLeft = -1;
  try {
    const std::string szText = document.Take_szText();
    return !bThrown && szText == szWhole ? 0 : 3;
  } catch (const std::bad_alloc&) {
    return bThrown ? 1 : 2;
  }
}

TEST(QvXmlOutOutOfMemory, EachAllocationThatFailsReachesTheCallerAndTheNextDocumentIsWhole) {
  if (kbQvTestSanitized) GTEST_SKIP() << "the sanitizer's allocator is not replaced";
  // In a process of its own: before, a closing tag that failed ended the process in a destructor.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    bool bClosingTagFailed = false;
    for (std::size_t nName = 1; nName <= 48; ++nName) {
      const std::string szName(nName, 'n');
      QvXmlOutDocument reference;
      WriteEveryStep(reference, szName);
      const std::string szWhole = reference.Take_szText();
      for (long nFailAt = 0;; ++nFailAt) {
        const int iResult = OutOfMemoryTrial(szName, nFailAt, szWhole);
        if (iResult == 3) _exit(10);
        bClosingTagFailed |= iResult == 2;
        if (iResult == 0) break;  // past the writer's last allocation
      }
      // Memory back, the same document is written whole.
      if (OutOfMemoryTrial(szName, -1, szWhole) != 0) _exit(11);
    }
    _exit(bClosingTagFailed ? 0 : 12);
  }
  int iStatus = 0;
  ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
  ASSERT_TRUE(WIFEXITED(iStatus)) << "the writing process died of signal " << WTERMSIG(iStatus);
  EXPECT_NE(WEXITSTATUS(iStatus), 10) << "a failed write gave a text, or a whole write a wrong one";
  EXPECT_NE(WEXITSTATUS(iStatus), 11) << "once memory was back, the document was not written whole";
  EXPECT_NE(WEXITSTATUS(iStatus), 12) << "no closing tag's allocation was reached";
  EXPECT_EQ(WEXITSTATUS(iStatus), 0);
}

}  // namespace

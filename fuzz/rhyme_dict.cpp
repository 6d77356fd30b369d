// The rhyme word list ("dict.txt"): the reader takes any bytes without overrunning a word, every
// word it keeps has a pronunciation that fits its array, and the searches over it stay in bounds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "music/GMUSIC_RHYMEWORD.h"

namespace {
void Check(bool b) {
  if (!b) std::abort();
}
QvRhymeWordDatabase& Database() {
  static QvRhymeWordDatabase s_db;
  return s_db;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  QvRhymeWordDatabase& db = Database();
  db.CleanUp();
  std::vector<std::uint8_t> v(pData, pData + nSize);
  std::FILE* pFile = fmemopen(v.empty() ? nullptr : v.data(), v.size(), "r");
  if (!pFile) return 0;
  db.Load_FromStream(pFile);
  std::fclose(pFile);
  Check(db.Get_nMaxPhonemes() < MAX_PHENOMES_IN_WORD);
  std::vector<QvRhymeWord*> vpWords;
  db.Filter(vpWords, QvRhymeWordFilter());
  for (QvRhymeWord* p : vpWords) {
    Check(CountPhenomes(*p) < MAX_PHENOMES_IN_WORD);
    // A later homograph is never looked up: the search is the first record's.
    const QvRhymeWord* pFound = db.Lookup(p->m_szText.c_str());
    Check(pFound != nullptr);
    std::vector<QvRhymeWord*> vpRhymes;
    Check(db.FindRhymes(vpRhymes, p->m_szText.c_str()));
    for (const QvRhymeWord* q : vpRhymes)
      Check(q != pFound && QvRhymeWord::CountEqualTail(*pFound, *q) >= QvRhymeWord::MinSuffixContainingSyllable(*pFound));
    (void)p->print();
  }
  return 0;
}

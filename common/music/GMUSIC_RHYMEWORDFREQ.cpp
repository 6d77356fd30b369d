/*
 * Builds a nested table of word pairs from text and answers how often a pair occurred. AnalyzeFile
 * hands each line to AnalyzeLine, which resolves words through the database and passes neighbours
 * to Insert; Lookup and Print then read the same counts. Keys are the database's own records,
 * compared by their text, so those records must stay alive and unchanged while counts are held.
 */
#include "music/GMUSIC_RHYMEWORDFREQ.h"

#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <ostream>
#include <cstring>

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_RHYMEWORD.h"

QvRhymeWordFreqAnalyzer::QvRhymeWordFreqAnalyzer(const QvRhymeWordDatabase* pDatabase) : m_pDatabase(pDatabase) {}

QvRhymeWordFreqAnalyzer::~QvRhymeWordFreqAnalyzer() = default;

bool QvRhymeWordFreqAnalyzer::qvByText::operator()(const QvRhymeWord* a, const QvRhymeWord* b) const {
  // Equal texts fall back to the address, so two records spelled alike stay separate keys. Neither
  // pointer may be null.
  const int n = a->m_szText.compare(b->m_szText);
  return n != 0 ? n < 0 : std::less<const QvRhymeWord*>()(a, b);
}

const QvRhymeWordDatabase* QvRhymeWordFreqAnalyzer::Database() const {
  return m_pDatabase ? m_pDatabase : QvRhymes::Get_pRhymeWordDatabase();
}

bool QvRhymeWordFreqAnalyzer::AnalyzeFile(const std::wstring& wszPath) {
  const std::string szPath = QvUtf8::EncodeName(wszPath);
  std::FILE* pFile = std::fopen(szPath.c_str(), "r");
  if (!pFile) {
    QvSystemLog::Warning(L"Couldn't open " + wszPath);
    return false;
  }
  // Whole lines, however long: a word is never cut in two at a buffer's end.
  char* pLine = nullptr;
  std::size_t nCapacity = 0;
  ssize_t n;
  while ((n = ::getline(&pLine, &nCapacity, pFile)) >= 0) AnalyzeLine(std::string(pLine, static_cast<std::size_t>(n)));
  std::free(pLine);
  std::fclose(pFile);
  return true;
}

void QvRhymeWordFreqAnalyzer::AnalyzeLine(std::string szLine) {
  const QvRhymeWordDatabase* pDatabase = Database();
  if (!pDatabase) return;
  RemovePunctuation(szLine);
  // Starts empty for each line, so no pair spans a line break.
  const QvRhymeWord* pPrevious = nullptr;
  for (char* p = std::strtok(&szLine[0], " \t"); p; p = std::strtok(nullptr, " \t")) {
    const QvRhymeWord* pWord = pDatabase->Lookup(p);
    if (pWord && pPrevious) Insert(pPrevious, pWord);
    // An unknown word stores null here and breaks the chain: with B unknown, "A B C" counts
    // neither A-B, B-C nor A-C.
    pPrevious = pWord;
  }
}

void QvRhymeWordFreqAnalyzer::Insert(const QvRhymeWord* pFirst, const QvRhymeWord* pSecond) {
  ++m_counts[pFirst][pSecond];
}

unsigned QvRhymeWordFreqAnalyzer::Lookup(const QvRhymeWord* pFirst, const QvRhymeWord* pSecond) const {
  const auto it = m_counts.find(pFirst);
  if (it == m_counts.end()) return 0;
  const auto jt = it->second.find(pSecond);
  // A pair inserted three times gives 4.
  return jt == it->second.end() ? 1 : jt->second + 1;
}

void QvRhymeWordFreqAnalyzer::Print(std::ostream& out) const {
  for (const auto& first : m_counts)
    for (const auto& second : first.second)
      out << ' ' << std::setw(10) << static_cast<int>(second.second) << ' ' << std::setw(32) << first.first->m_szText
          << ' ' << std::setw(32) << second.first->m_szText << '\n';
}

void QvRhymeWordFreqAnalyzer::Save(const std::wstring&) const {}

// How often one dictionary word directly follows another in a plain text file: a tool beside the
// rhyme word database, whose records it counts (it owns none of them). Single-threaded, like the
// database. Implemented in GMUSIC_RHYMEWORDFREQ.cpp.
#pragma once

#include <iosfwd>
#include <cstdio>
#include <map>
#include <string>

class QvRhymeWord;
class QvRhymeWordDatabase;

class QvRhymeWordFreqAnalyzer {
public:
  // Reads words through the database given, or the program's rhyme word database when none is.
  explicit QvRhymeWordFreqAnalyzer(const QvRhymeWordDatabase* pDatabase = nullptr);
  ~QvRhymeWordFreqAnalyzer();

  // Counts the word pairs of each line; false (with "Couldn't open %s" in the system log) when
  // the file cannot be read.
  bool AnalyzeFile(const std::wstring& wszPath);
  void Insert(const QvRhymeWord* pFirst, const QvRhymeWord* pSecond);
  // 0 for a first word never counted, 1 for a pair never counted after it, else the count plus 1.
  unsigned Lookup(const QvRhymeWord* pFirst, const QvRhymeWord* pSecond) const;
  // " %10d %32s %32s\n" a pair, ordered by the words' texts.
  void Print(std::ostream& out) const;
  void Save(const std::wstring& wszPath) const;

private:
  // By text, so that the listing is the same on every run; homographs by record.
  struct qvByText {
    bool operator()(const QvRhymeWord* a, const QvRhymeWord* b) const;
  };
  typedef std::map<const QvRhymeWord*, unsigned, qvByText> qvSeconds;

  void AnalyzeLine(std::string szLine);
  const QvRhymeWordDatabase* Database() const;

  const QvRhymeWordDatabase* m_pDatabase;
  std::map<const QvRhymeWord*, qvSeconds, qvByText> m_counts;
};

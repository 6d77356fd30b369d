// QvRhymes: the rhyme data of one lyric line. It holds the kind of rhyme the user chose (unassigned
// makes the line instrumental), the line's rhyme word from the rhyme word database with the words
// that rhyme with it (shown ten a page), and the line's rhyme-scheme index with its colour. It
// counts the line's syllables from the database and is the one place that loads the database.
// Implemented in GMUSIC_RHYMES.cpp and GMUSIC_LYRICS_INSPECTOR.cpp (the inspector page).
#pragma once

#include <string>
#include <vector>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

#include <array>
#include <memory>
#include "music/GMUSIC_UTILS_SONG.h"

class QvRhymeWord;
class QvRhymeWordDatabase;
class QvInspectorEntry;
class QvInspectorSheet;
class QvTextLine;

struct QvRhymeStruct {
  std::wstring m_wszText;
  float m_fWidth = 0.0f;
  int m_iTag = -1;
};

class QvRhymes : public QvItem {
public:
  QvRhymes();
  // The rhyme word is derived data and never copied.
  QvRhymes(const QvRhymes& source);
  QvRhymes& operator=(const QvRhymes& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  std::wstring Get_wszName() override;

  // Page "Main" of the item's own inspector.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  // Through the row: selected with it, repeated with its track.
  bool Get_bParentSelected() override;
  bool Get_bParentRepeated() override;
  void Set_wszName(const wchar_t*) override {}
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  // The first box in black, for checking hit boxes on screen.
  void Draw_Screen_HitBBox() override;
  boost::shared_ptr<QvVoxLine> Get_spParentVoxLine() override { return m_wpParentVoxLine.lock(); }
  void Set_spParentVoxLine(boost::shared_ptr<QvVoxLine> spParent) override { m_wpParentVoxLine = spParent; }
  void CycleVoicing(qvStepSign eSign) override;
  std::wstring Get_wszCyclePage() override;
  // 0 while the kind is Unassigned (an instrumental line), else 1.
  qvDegree Get_eDegree() override;
  // 0 makes the kind Unassigned, anything else None; marks the item modified.
  void Set_eDegree(qvDegree eDegree) override;

  // Loads "dict.txt" from the resource folder once; a missing file says so in the log and a later
  // call tries again. Every search returns false while nothing is loaded.
  // A load started in the background waits for its end first.
  static bool LoadRhymeWordDatabase();
  // Starts the load on a worker thread, for start-up not to wait for it; the first search (or
  // LoadRhymeWordDatabase) waits for it to end and logs its failure. Nothing when loaded or loading.
  static void LoadRhymeWordDatabase_InBackground();
  // Loaded, after any load in the background has ended; a first use loads it when no load was
  // tried yet.
  static bool Get_bRhymeWordDatabaseReady();
  // After any load in the background has ended.
  static QvRhymeWordDatabase* Get_pRhymeWordDatabase();
  static bool Get_bRhymeWordDatabaseLoaded() { return m_bRhymeWordDatabaseLoaded; }

  // Fills the rhymes list and the rhyme word for a word; true also when the word is not known.
  bool RhymeString(const std::wstring& wszWord);
  // The same search into the caller's lists; changes no item.
  static bool RhymeString(const std::wstring& wszWord, std::vector<std::wstring>* pvwszTexts,
                          std::vector<unsigned>* pvnSyllables);
  // The rhyme word of the parent line: its last word.
  bool RhymeParentTextLine();
  // Counts the parent line's syllables and stores them in the line.
  bool UpdateParent_nSyllables();
  std::wstring Get_wszRhymeWord() const;
  // Whether this line and another end in the same sounds from their last vowel on, stress included;
  // the same answer whichever line is asked.
  bool Get_bSameRhyme(const QvRhymes& other) const;
  // The scheme colour as red, green and blue in 0..1.
  void Get_cSchemeColor(double* prgb) const;
  int Get_nPages() const { return static_cast<int>(m_vRhymes.size() / 10) + 1; }
  int Get_ziPage() const { return m_ziPage; }
  const std::vector<QvRhymeStruct>& Get_vRhymes() const { return m_vRhymes; }
  const QvRhymeWord* Get_pRhymeWord() const { return m_pRhymeWord; }

  qvRhyme Get_eRhyme() const { return m_eRhyme; }
  // Stores a different kind and marks the item modified.
  void Set_eRhyme(qvRhyme eRhyme);
  bool Get_bInternal() const { return m_bInternal; }
  void Set_bInternal(bool bInternal);
  int Get_ziScheme() const { return m_ziScheme; }
  void Set_ziScheme(int ziScheme) { m_ziScheme = ziScheme; }

  boost::shared_ptr<QvTextLine> Get_spParentTextLine() const { return m_wpParentTextLine.lock(); }
  void Set_spParentTextLine(const boost::shared_ptr<QvTextLine>& spLine) { m_wpParentTextLine = spLine; }

  void Reset();

  static bool m_bRhymeWordDatabaseLoaded;
  // Whether a load was tried, in the background or not: a search tries no second one.
  static bool s_bRhymeWordDatabaseTried;
  // The next new item's scheme index: 1, 2, ... 11, 0, 1, ...
  static int s_ziScheme;

private:
  // Collects the end of a load in the background: loaded, or its failure logged once.
  static void JoinBackgroundLoad();

  qvRhyme m_eRhyme;
  bool m_bInternal = false;
  int m_ziScheme = 0;
  const QvRhymeWord* m_pRhymeWord = nullptr;
  std::vector<QvRhymeStruct> m_vRhymes;
  int m_ziPage = 0;
  boost::weak_ptr<QvTextLine> m_wpParentTextLine;
  boost::weak_ptr<QvVoxLine> m_wpParentVoxLine;
  // Made when first asked for.
  std::unique_ptr<std::array<QvBBox, QV_ITEMBBOX_COUNT>> m_upBoxes;
};

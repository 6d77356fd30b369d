// QvBarEntry: one bar of the song being edited or played, laid out in beats: the chord change that
// falls in it, the lyric line of that change and the notation notes that start in it. The class
// keeps one process-wide table of the slide's bars (the slide table), rebuilt on request from a
// slide's sections and the active notation; during playback it answers, for the played fraction,
// which change and notes play, and lights them on the on-screen instrument. A staff keeps bar
// entries of its own as items (QV_BARENTRY_STAFF). Implemented in GMUSIC_BARENTRY.cpp (the table)
// and GMUSIC_BARENTRY_HIGHLIGHT.cpp (the lighting).
//
// The slide table is not made of entries: an import rebuilds it for thousands of bars, and an item
// a bar (some 600 bytes, with a map node and a list of notes of its own) took the rebuild out of the
// processor's cache. A bar is a packed slot of its times and the places of its change, lyric line
// and notes in three lists the table holds; an entry is made for a bar only when one is asked for
// by number (Get_spBarEntry), and is kept, by key, up to date at each rebuild.
//
// Threads: the table and its statics are written by the rebuild on the main thread only while the
// display link is stopped (the play command rebuilds before it starts the link), and read by the
// display link's frames, which run on the main thread too.
#pragma once

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <vector>

#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_SONG.h"

class QvChange;
class QvNotation;
class QvNote;
class QvNoteGroup;
class QvSection;
class QvSlide;

// The kind of a bar entry: of the slide table, or of a staff's own bar list.
enum qvBarEntry : int { QV_BARENTRY_SLIDE = 0, QV_BARENTRY_STAFF = 1 };

// What the rebuild reads of a slide, which belongs to the document layer above: the slide as an
// item, its count-off and Duration in beats, its bars with the count-off (a partial last bar
// counting whole), the beats of a bar and its sections in order.
struct QvBarSlide {
  boost::shared_ptr<QvItem> spSlide;
  double fCountoff = 0.0;
  double fDuration = 0.0;
  unsigned nBars = 0;
  double fBeatsPerBar = 4.0;
  std::vector<boost::shared_ptr<QvSection>> vspSections;
};

class QvBarEntry : public QvItem {
public:
  explicit QvBarEntry(qvBarEntry eKind = QV_BARENTRY_SLIDE);
  QvBarEntry(const QvBarEntry& source);
  QvBarEntry& operator=(const QvBarEntry& source);
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // Empties the bar (index, change, lyric line, notes, note groups); the kind stays.
  void Reset();
  void Set_spChange(const boost::shared_ptr<QvChange>& spChange) { m_spChange = spChange; }
  void Set_spVoxLine(const boost::shared_ptr<QvItem>& spVoxLine) { m_spVoxLine = spVoxLine; }
  void Add_spNotationNote(const boost::shared_ptr<QvNote>& spNote);
  void Add_spNotationNoteGroup(const boost::shared_ptr<QvNoteGroup>& spGroup);
  const boost::shared_ptr<QvChange>& Get_spChange() const { return m_spChange; }
  const boost::shared_ptr<QvItem>& Get_spVoxLine() const { return m_spVoxLine; }
  const std::vector<boost::shared_ptr<QvNote>>& Get_vspNotationNotes() const { return m_vspNotationNotes; }
  const std::vector<boost::shared_ptr<QvNoteGroup>>& Get_vspNotationNoteGroups() const { return m_vspNotationNoteGroups; }
  // One dump line: "BE[%i] = Ch=%s, VxLn=%s, notes=%i, pos=%3.1f, dur=%3.1f, tmin=%3.1f, tmax=%3.1f\n".
  std::wstring Get_wszSingleLine(unsigned zi) const;

  qvBarEntry m_eBarEntry;
  unsigned m_ziBar;

  // One bar of the slide table: its Time in the slide's beats, its span of the played fraction, and
  // the places of its change, lyric line (-1 for none) and notes in the table's lists.
  struct qvBarSlot {
    double fTime, fPlayedMin, fPlayedMax;
    int iChange, iVoxLine;
    unsigned ziFirstNote, nNotes;
  };

  // ---- The slide table (GMUSIC_BARENTRY.cpp) ----
  // Set whenever a slide or a score is marked modified: its bars may have moved.
  static inline bool s_bNeedsUpdate = false;
  // Rebuilds the table for the slide (as the item host describes it) when s_bNeedsUpdate is set
  // and the display link does not run; the notation is the fallback of the target notation.
  static void Update_vBarEntries(const boost::shared_ptr<QvSlide>& spSlide, const boost::shared_ptr<QvNotation>& spNotation);
  // The same from a described slide; a null description is no slide (the table empties).
  static void Update_vBarEntries(const QvBarSlide* pSlide, const boost::shared_ptr<QvNotation>& spNotation);
  // The keys of the table: its bars and the keys stored past them.
  static unsigned Get_nBarEntries();
  // The entry of a key: a bar's, or empty past the last bar (no key is added); the same entry for a
  // bar from one rebuild to the next while the bar stays. A stored entry is the key's until the
  // next rebuild.
  static boost::shared_ptr<QvBarEntry> Get_spBarEntry(unsigned zi);
  // Stores the entry under the key, adding the key when it is past the bars: the lookups, the
  // playing change, lyric line and notes and the dump read the entry's own times and contents
  // there, and an empty entry holds no bar. The next rebuild lays the bars out again: a stored
  // entry of a bar is refilled as that bar's, keys past the bars go.
  static void Set_spBarEntry(unsigned zi, const boost::shared_ptr<QvBarEntry>& spEntry);
  // The entry of the first bar whose span holds the played fraction (ends included), or empty.
  static boost::shared_ptr<QvBarEntry> Get_spBarEntry(double fPlayed);
  // What plays at the sound I/O's played fraction; empty without a table built for a slide.
  static boost::shared_ptr<QvChange> Get_spPlayingChange();
  static boost::shared_ptr<QvSection> Get_spPlayingSection();
  static boost::shared_ptr<QvItem> Get_spPlayingVoxLine();
  // Appends the playing bar's notes whose own span holds the fraction (Min <= x < Max); true when
  // the vector is then not empty.
  static bool Get_spPlayingNotationNotes(std::vector<boost::shared_ptr<QvNote>>& vspNotes);
  static bool Get_bSameContent(const std::vector<boost::shared_ptr<QvNote>>& vspA,
                               const std::vector<boost::shared_ptr<QvNote>>& vspB);
  // The dump: target slide, bar-entry slide, count, one line per entry.
  static std::wstring Get_wszBarEntries();
  // The table and its context emptied (a new process state).
  static void Clear_vBarEntries();

  // ---- Playback highlighting (GMUSIC_BARENTRY_HIGHLIGHT.cpp) ----
  // One frame of playback: lights the playing change (or notes) on the instrument when it differs
  // from what was lit last; with bSelect also selects it.
  static void UpdatePlayingNotesOnInstrument(bool bSelect);
  static void ShowPlayingChangeOnInstrument();
  static void ShowPlayingNotationNotes(const std::vector<boost::shared_ptr<QvNote>>& vspNotes);
  static void SelectPlayingNotationNotes(const std::vector<boost::shared_ptr<QvNote>>& vspNotes);
  static void SelectBarEntryChordOrNotes(qvChangeItem eKind);
  // The view whose visible range runs from fLeft to fRight (view pixels; the bottom and top are not
  // read) follows the play needle: a needle past the middle scrolls it as the wheel does, by half
  // the way past, so that the needle comes back towards the middle.
  static void CheckAutoSliderNeeded(float fLeft, float fBottom, float fRight, float fTop);

  static boost::shared_ptr<QvItem> s_spSlide;
  static boost::shared_ptr<QvNotation> s_spNotation;
  static boost::shared_ptr<QvItem> s_spSelectedItem;

private:
  // The bar whose span holds the fraction, or -1.
  static long FindBar(double fPlayed);
  // The first key, in key order, whose bar or stored entry holds the fraction, or -1.
  static long FindKey(double fPlayed);
  // The stored entry of a key, or null when the key's is the bar's own.
  static const boost::shared_ptr<QvBarEntry>* StoredEntry(unsigned zi);
  static void FillEntry(unsigned zi, QvBarEntry& entry);
  static std::wstring Get_wszBarLine(unsigned zi);
  static void ClearTable();
  // Where an item's beats lie from its start, for the rebuild to ask for them ahead.
  static std::ptrdiff_t BeatsOffset();

  static std::vector<qvBarSlot> s_vBars;
  static double s_fBarBeats;
  static std::vector<boost::shared_ptr<QvChange>> s_vspBarChanges;
  static std::vector<boost::shared_ptr<QvItem>> s_vspBarVoxLines;
  static std::vector<boost::shared_ptr<QvNote>> s_vspBarNotes;
  // The entries asked for by number, by key.
  static std::map<unsigned, boost::shared_ptr<QvBarEntry>> s_mAskedEntries;
  // The entries stored by key (Set_spBarEntry) since the last rebuild; empty in the program's own
  // use, which keeps the lookups on the bars alone.
  static std::map<unsigned, boost::shared_ptr<QvBarEntry>> s_mStoredEntries;

  boost::shared_ptr<QvChange> m_spChange;
  boost::shared_ptr<QvItem> m_spVoxLine;
  std::vector<boost::shared_ptr<QvNote>> m_vspNotationNotes;
  std::vector<boost::shared_ptr<QvNoteGroup>> m_vspNotationNoteGroups;
};

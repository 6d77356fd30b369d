// QvVoxLine: one lyric row of a section with the items of its eight section tracks (lyrics,
// melodies, chords, drums). It makes, numbers and lays out those items, addresses them by id,
// answers the song sheet's lyric cells and fills its inspector page. Implemented in
// GMUSIC_VOXLINE.cpp and GMUSIC_LYRICS_INSPECTOR.cpp (the inspector page).
#pragma once

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_SONG.h"
#include "music/GMUSIC_UTILS_NOTES.h"

class QvTextLine;
class QvInspectorEntry;
class QvInspectorSheet;

#include <array>
#include <memory>
#include <string>
#include <vector>

class QvVoxLine : public QvItem {
public:
  QvVoxLine();
  QvVoxLine(const QvVoxLine& source);
  QvVoxLine& operator=(const QvVoxLine& source);
  ~QvVoxLine() override;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // The list of a section track; null outside the eight tracks.
  QvItemVector* Get_pvspTrack(unsigned ziTrack);
  // The same list as it stands, without making the default notes still owed: for walks that only
  // undo what made items hold (an owed note has no links yet), which must not make notes, least of
  // all while the program's statics are going at exit.
  QvItemVector* Get_pvspTrack_Made(unsigned ziTrack) {
    return ziTrack < QV_SECTIONTRACK_COUNT ? &m_avspTracks[ziTrack] : nullptr;
  }
  // Appends the item to the track's list, renumbers and marks the row modified; false for an
  // empty item or a track outside the eight.
  bool Add(qvSectionTrack eTrack, boost::shared_ptr<QvItem> spItem);
  // A new item for the track, made from the notes held on the track's instrument (middle C when
  // none is held), appended and numbered; empty outside the eight tracks.
  boost::shared_ptr<QvItem> GenNewVoxLineItem(qvSectionTrack eTrack);
  // Fills a new row: a lyric line with the text, and nCount notes in each note row, which take the
  // given notes in turn with bUseNotes (two octaves lower on the Bass Line) and are unassigned
  // notes otherwise. Neither renumbers nor marks the row modified: the section does both.
  // Unassigned notes are owed rather than made: every import makes a section a bar, and their
  // 72 notes were most of what a bar held. The first use of a note row (listing, adding, drawing,
  // copying, saving) makes them as they would stand had they been made here, laid out and linked.
  void AddDefault(const std::wstring& wszText, const std::vector<qvNote>& veNotes, unsigned nCount, bool bUseNotes);
  // Empties all eight tracks, owed notes too.
  void Clear();
  bool Get_bEmpty(qvSectionTrack eTrack) const;
  // The n-th item of the track counted from 1; empty for 0 or past the end.
  boost::shared_ptr<QvItem> Get_spItemByIndex(qvSectionTrack eTrack, unsigned n) const;
  // The names of the track's items joined by ", ".
  std::wstring Get_wszGeneratorSum(qvSectionTrack eTrack) const;
  // This row's tracks become copies of the other's items.
  bool CopyContent(const QvVoxLine& other);
  // Only the chord tracks cycle their voicings.
  using QvItem::CycleVoicing;
  virtual void CycleVoicing(qvSectionTrack eTrack, qvStepSign eSign);
  std::wstring Get_wszTextLine() const;
  qvChangeHandling Get_eChangeHandling() override { return m_eChangeHandling; }
  void Set_eChangeHandling(qvChangeHandling eHandling) override;
  bool Get_bRepeat(qvSectionTrack eTrack) const;
  void Set_bRepeat(qvSectionTrack eTrack, bool bRepeat);
  bool Get_bParentRepeated() override;
  bool Get_bParentSelected() override { return false; }
  // Marks the section and the slide modified with the row.
  void Set_bModified(bool bModified) override;
  // The row and its section become the targets; the synthesizer plays in the section's key.
  void Set_bSelected(bool bSelected) override;
  std::wstring Get_wszName() override { return L"Nothin"; }
  void Set_wszName(const wchar_t*) override {}
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  void ContributeToBBox(QvBBox*) override {}
  bool UpdateBBox() override { return true; }
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  std::wstring Get_wszTextMulti() override;
  // The song sheet's Lyrics cells: index 0 the lyric, 1 its syllable count (read only); the edit
  // in progress while the scratch item holds one.
  std::wstring Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation) override;
  bool Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation, const wchar_t* wszText) override;
  boost::shared_ptr<QvItem> Get_spTemp() override { return m_spTemp; }
  boost::shared_ptr<QvTextCell> Get_spTextCell(qvTextElement) override { return m_wpTextCell.lock(); }
  void Set_spTextCell(qvTextElement, boost::shared_ptr<QvTextCell> spCell) override { m_wpTextCell = spCell; }
  // Page "Main": the lyric, its syllables and rhyme, and the three melody rows' items.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  // The first lyric line of the lyrics track; empty when there is none.
  boost::shared_ptr<QvTextLine> Get_spTextLine() const;
  // No lyric: the lyric line is marked Unassigned or reads exactly "...".
  bool Get_bInstrumentalLine() const;

  boost::shared_ptr<QvSection> Get_spParentSection() override { return m_wpParentSection.lock(); }
  void Set_spParentSection(boost::shared_ptr<QvSection> spSection) override { m_wpParentSection = spSection; }
  boost::shared_ptr<QvSlide> Get_spParentSlide() override { return m_wpParentSlide.lock(); }
  void Set_spParentSlide(boost::shared_ptr<QvSlide> spSlide) override { m_wpParentSlide = spSlide; }
  void UpdateChildrenIds() override;
  void Apply_eChangeHandling() override;
  // Each track's items one after the other from the position; the row is four beats long and the
  // position moves on by four.
  void Update_fBeatBox(double* pfCursor) override;

  // The lyric line, note, chord or drums item with the id; with a path, ",generator=%i,zindex=%i"
  // is appended on success.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id, std::wstring* pwszPath);
  boost::shared_ptr<QvItem> Get_spIdOwnerParent(const QvId& id);

private:
  // What must see every note reaches it through Tracks() or Track(), which make the owed notes
  // first; links, layout, key handling and id searches leave them owed.
  std::array<QvItemVector, QV_SECTIONTRACK_COUNT> m_avspTracks;
  // The unassigned notes each note row still owes, and what would have been done to them: linked
  // to the row (UpdateChildrenIds), laid out from the cursor given (Update_fBeatBox).
  unsigned m_nOwedNotes = 0;
  bool m_bOwedLinked = false;
  bool m_bOwedPlaced = false;
  double m_fOwedCursor = 0.0;
  std::array<bool, QV_SECTIONTRACK_COUNT> m_abRepeat;
  qvChangeHandling m_eChangeHandling;
  boost::weak_ptr<QvSection> m_wpParentSection;
  boost::weak_ptr<QvSlide> m_wpParentSlide;
  boost::shared_ptr<QvItem> m_spTemp;
  boost::weak_ptr<QvTextCell> m_wpTextCell;
  // Made when first asked for: most rows are never hit-tested.
  std::unique_ptr<std::array<QvBBox, QV_ITEMBBOX_COUNT>> m_upBoxes;

  // The tracks, every owed note made (the row's contents do not change by being made).
  std::array<QvItemVector, QV_SECTIONTRACK_COUNT>& Tracks() const;
  QvItemVector& Track(unsigned ziTrack) const;
  void MakeOwedNotes();
  void PlaceOwedNotes(double fStart);
  void LinkItem(QvItem& item, unsigned ziTrack);
};

// QvVoxLine: one lyric row of a section with the items of its eight section tracks (lyrics,
// melodies, chords, drums). This first form holds the track lists, their repeat flags and the
// links and ids a section needs of it; text lines, syllables and rhymes join with their classes.
#pragma once

#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_SONG.h"
#include "music/GMUSIC_UTILS_NOTES.h"

class QvTextLine;

#include <array>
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
  // Appends the item to the track's list; false for an empty item or a track outside the eight.
  bool Add(qvSectionTrack eTrack, boost::shared_ptr<QvItem> spItem);
  // Fills a new line: each note row (vox and lead melody; the bass line follows the drums) gets
  // nCount default notes, which take the pitches in turn with bUsePitches. The lyric text waits
  // for the text lines.
  void AddDefault(const std::wstring& wszText, const std::vector<qvNote>& veNotes, unsigned nCount, bool bUsePitches);
  qvChangeHandling Get_eChangeHandling() override { return m_eChangeHandling; }
  void Set_eChangeHandling(qvChangeHandling eHandling) override;
  bool Get_bRepeat(qvSectionTrack eTrack) const;
  void Set_bRepeat(qvSectionTrack eTrack, bool bRepeat);
  bool Get_bParentRepeated() override;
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

  // The item with the id; with a path, ",generator=%i,zindex=%i" is appended on success.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id, std::wstring* pwszPath);
  boost::shared_ptr<QvItem> Get_spIdOwnerParent(const QvId& id);

private:
  std::array<QvItemVector, QV_SECTIONTRACK_COUNT> m_avspTracks;
  std::array<bool, QV_SECTIONTRACK_COUNT> m_abRepeat;
  qvChangeHandling m_eChangeHandling;
  boost::weak_ptr<QvSection> m_wpParentSection;
  boost::weak_ptr<QvSlide> m_wpParentSlide;
};

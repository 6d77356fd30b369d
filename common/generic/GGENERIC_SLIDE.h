// QvSlide: one slide of a lesson, the item of a Slide media entry. It keeps its children in the
// fourteen slide roots (canvas, tracks, sections, comments, clips ...), finds them by id with their
// id paths, and holds its played position, movie-preview mode and media entry.
#pragma once

#include <array>
#include <boost/filesystem/path.hpp>
#include <string>

#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM.h"

enum qvMusicPreset : int;
enum qvDegree : int;
enum qvSection : int;
enum qvSlide : int;
enum qvSlideTemplate : int;
enum qvSongStructure : int;
enum qvTonic : int;
class QvCamera;
class QvMovie;
class QvMusicPreset;
class QvNotation;
class QvProgram;
class QvSlideCanvas;
class QvSlideCell;

constexpr int QV_SLIDEMEDIA_COUNT = 9;

class QvSlide : public QvItem {
public:
  // The slide inspector shows the slide's media.
  static bool m_bInspectorMediaView;
  // Set while a project opens, so that loading slides keeps their stored styles.
  static bool m_bPreventOverwriteStyle;

  QvSlide();
  // Children are copied list by list; the copy belongs to no entry.
  QvSlide(const QvSlide& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // The entry is held weakly: the entry owns its slide.
  boost::shared_ptr<QvMediaEntry> Get_spAssociatedMediaEntry() override;
  void Set_spAssociatedMediaEntry(boost::shared_ptr<QvMediaEntry> spMediaEntry) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  qvMedia Get_eMedia() override;
  // The slide's file: its entry's path while it has one, else its own.
  boost::filesystem::path Get_wfsPath() override;
  void Set_wfsPath(boost::filesystem::path wfsPath) override;

  unsigned Get_nRoots() override { return QV_SLIDEROOT_COUNT; }
  unsigned Get_nItems(unsigned ziRoot) override;
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override;
  bool Get_bEmptyItems(unsigned ziRoot) override;
  // Links every child to the slide and lets it relink its own.
  void UpdateChildrenIds() override;

  // Files a child in the list of its kind and relinks the children; false for a kind the slide
  // does not keep. The context flag (insert sections at the selected position) arrives with the
  // section editing.
  bool Add(boost::shared_ptr<QvItem> spItem, bool bAtContext);
  void Add_spTrack(boost::shared_ptr<QvTrack> spTrack);
  boost::shared_ptr<QvTrack> Get_spTrack(int i);

  // The item inside the slide that the id names. With a path the slide's own levels are appended
  // on success (",track=%i", ",region=%i", ",section=%i"); on failure the path is untouched.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id, std::wstring* pwszPath);
  // The parent, inside the slide, of the item the id names.
  boost::shared_ptr<QvItem> Get_spIdOwnerParent(const QvId& id);

  // Whether the song has a section of the kind.
  bool Get_bSection(qvSection eSection);
  void Update_RhymeSchemes();

  int Get_eMoviePreview() const { return m_eMoviePreview; }
  // Marks the slide modified when the mode changes.
  void Set_eMoviePreview(int eMode);
  // ---- Tempo, count-off, numbering, change flags ------------------------------------------------
  // Beats per minute; 0 counts as one second per beat wherever time is converted.
  unsigned Get_nBpm() const { return m_nBpm; }
  void Set_nBpm(unsigned nBpm) { m_nBpm = nBpm; }
  // The count-off in beats: bars of four for playback (usage 0) when it is on, else 0.
  double Get_fBeatsCountoff(int eMidiUsage);
  // The number shown for the slide: its place among the numbered slides from 1, 0 when skipped.
  int Get_nSlideNumber() const { return m_nSlideNumber + 1; }
  // "X" for a slide its entry skips, else its number.
  std::wstring Get_wszSlideNumber();
  // "Slide " + number text + " - " + the file name of the slide's path.
  std::wstring Get_wszDetailedName();
  void Set_nSlideNumberField(int n) { m_nSlideNumber = n; }
  bool Get_bChanged(qvItemChange eChange) override;
  void Set_bChanged(qvItemChange eChange, bool bChanged) override;

  // ---- Tracks and the reference track -------------------------------------------------------------
  // Removes the track and detaches it from its entry; false when it is not the slide's.
  bool Del_spTrack(boost::shared_ptr<QvTrack> spTrack);
  boost::shared_ptr<QvTrack> Get_spReferenceTrack() { return m_wpReferenceTrack.lock(); }
  void Set_spReferenceTrack(boost::shared_ptr<QvTrack> spTrack) { m_wpReferenceTrack = spTrack; }
  // The reference track; without one the first track becomes it.
  boost::shared_ptr<QvTrack> AssertReferenceTrack();
  // Remembers the reference track's position (-1 without one) and links it again later.
  void Update_ziTempReferenceTrack();
  void Apply_ziTempReferenceTrack();
  int Get_ziTempReferenceTrack() const { return m_ziTempReferenceTrack; }

  // ---- Slide media: 0 auto audio, 1 geometry, 2 reference media, 3 notation, 4 to 7 images, 8 MIDI
  boost::shared_ptr<QvMediaEntry> Get_spSlideMediaEntry(int eSlot);
  void Set_spSlideMediaEntry(int eSlot, boost::shared_ptr<QvMediaEntry> spEntry);
  // The loaded items of the slide's media become the targets of their kinds.
  void Set_spSldeMediaAsTargets();

  bool m_bCountOff;
  unsigned m_nCountOffBars;

  double Get_fPlayed_In_Beats() const { return m_fPlayedBeats; }
  void Set_fPlayed_In_Beats(double fBeats) { m_fPlayedBeats = fBeats; }

  // ---- Canvas, sections, kind, temporary movie, instruments ---------------------------------------
  // The slide's canvas, or empty.
  boost::shared_ptr<QvSlideCanvas> Get_spSlideCanvas();
  // The section at the index, or empty.
  boost::shared_ptr<QvSection> Get_spSection(unsigned zi);
  qvSlide Get_eSlide() const { return m_eSlide; }
  void Set_eSlide(qvSlide eSlide) { m_eSlide = eSlide; }
  // The movie the slide plays while it is edited; empty until one is made.
  boost::shared_ptr<QvMovie> Get_spTempMovie() const { return m_spTempMovie; }
  void Set_spTempMovie(boost::shared_ptr<QvMovie> spMovie) { m_spTempMovie = spMovie; }
  // The instrument geometry inside the slide's geometry, and the slide's notation; empty when the
  // slot has no entry or the entry's item is not loaded.
  boost::shared_ptr<QvGeometry> Get_spSlideMedia_GEOMETRY_INSTRUMENT();
  boost::shared_ptr<QvNotation> Get_spSlideMedia_NOTATION();

  // ---- Scene, instrument and frame layers (GGENERIC_SLIDE_SCENE) ----------------------------------
  // The camera of the slide's geometry (one is made when the scene has none); empty when the slide
  // has no loaded geometry.
  boost::shared_ptr<QvCamera> Get_spSlideMedia_GEOMETRY_CAMERA();
  // The slide's instrument and its model index.
  qvInstrument Get_eInstrument() const { return m_eSlideInstrument; }
  void Set_eInstrument(qvInstrument eInstrument) { m_eSlideInstrument = eInstrument; }
  unsigned Get_ziInstrModel() const { return m_ziSlideInstrModel; }
  void Set_ziInstrModel(unsigned zi) { m_ziSlideInstrModel = zi; }
  // Instrument settings between the slide and an instrument geometry (the slide's own instrument
  // geometry when none is given); nothing without a geometry.
  void Slide_To_GeoInstrument(boost::shared_ptr<QvGeometry> spGeometry = {});
  void GeoInstrument_To_Slide(boost::shared_ptr<QvGeometry> spGeometry);
  // The tablature staves of the slide's notation take the tablature of the slide's instrument
  // (six-string guitar, four-string bass); other instruments leave them as they are.
  void Sync_eStaffTabs_With_ActiveInstrument();
  // The degree of the chord for the next new section: the default progression's degrees in turn,
  // one section after another (I for the first).
  qvDegree Get_eDegreeNext();
  // The three frame layers drawn on the slide, in order front, 3D instrument and back.
  static constexpr int m_nFrameLayers = 3;
  std::array<bool, m_nFrameLayers> m_abFrameLayers{{true, true, true}};
  qvInstrument m_eSlideInstrument = static_cast<qvInstrument>(0);
  unsigned m_ziSlideInstrModel = 0;
  // The instruments of the vox, lead and bass-line melody rows.
  std::array<qvInstrument, 3> m_aeRowInstruments;
  // Which section-track rows the slide shows (one flag per section track, all shown at first).
  bool Get_bRowOn(qvSectionTrack eTrack) const;
  void Set_bRowOn(qvSectionTrack eTrack, bool bOn);
  // The slide's template (a layout and an instrument), and the target slide's: without a target
  // slide the one new slides get ("General.Template").
  qvSlideTemplate Get_eSlideTemplate() const { return m_eSlideTemplate; }
  void Set_eSlideTemplate(qvSlideTemplate eTemplate) { m_eSlideTemplate = eTemplate; }
  static qvSlideTemplate Get_eTargetSlideTemplate();
  // A new slide of one verse (four vox lines, the preferred initial number of changes) on a canvas,
  // registered for colour picking.
  static boost::shared_ptr<QvSlide> New_spSlide_Default();
  // The MIDI preview file beside the slide's entry no longer matches the song.
  bool m_bNeedsUpdateMidiPreview = false;

  std::array<QvItemVector, QV_SLIDEROOT_COUNT> m_avspRoots;

  // ---- Creation (GGENERIC_SLIDE_CREATE) -----------------------------------------------------------
  // The key of the slide's song (a qvTonic, 12 for a new slide).
  qvTonic Get_eKey() const { return m_eKey; }
  void Set_eKey(qvTonic eKey) { m_eKey = eKey; }
  // Appends the sections of a song structure in its order (verse, chorus, bridge), each with four
  // lyric lines and the preferred number of chord changes; nothing for a structure outside the list.
  void Init_SongStructure(qvSongStructure eStructure);
  // A new cell of the kind (qvSlideCell) with the value on the slide's canvas; empty without a
  // canvas or for a kind outside the list.
  boost::shared_ptr<QvSlideCell> New_spSlideCell(int eSlideCell, int iValue);
  // The slide's track that plays the entry, or empty.
  boost::shared_ptr<QvTrack> Get_spTrack_ByMediaEntry(const boost::shared_ptr<QvMediaEntry>& spEntry);
  // A track that plays the entry over its whole length, unless a track of the slide plays it already;
  // the track that plays it, or empty without an entry.
  boost::shared_ptr<QvTrack> AutoCreateTrackAfterDrop(const boost::shared_ptr<QvMediaEntry>& spEntry);

  // ---- MIDI programs and music presets (GGENERIC_SLIDE_PROGRAMS) ----------------------------------
  // The program of a section track from the program list (one entry per track); empty past the list
  // or when the entry is no program.
  boost::shared_ptr<QvProgram> Get_spProgram(int eSectionTrack);
  unsigned Get_nPrograms() const { return static_cast<unsigned>(m_avspRoots[QV_SLIDEROOT_PROGRAM].size()); }
  // Stores the program in the track's entry and marks the slide modified; nothing past the list.
  void Set_spProgram(int eSectionTrack, boost::shared_ptr<QvItem> spProgram);
  // New General MIDI programs replace the entries the list has (drums on percussion); none is added.
  void Gen_DefaultPrograms();
  qvMusicPreset Get_eMusicPreset() const { return m_eMusicPreset; }
  // Stores the kind (marking the slide) and, when asked, applies its built-in preset; Unassigned
  // and User change nothing else. The same kind again does nothing.
  void Set_eMusicPreset(qvMusicPreset ePreset, bool bApply);
  // The preset's patterns go to every chord, melody and drums item not on a pattern of its own,
  // the fill patterns to a section's last change; its program, gain and pan to the programs.
  void Set_spMusicPreset(const boost::shared_ptr<QvMusicPreset>& spPreset);

private:
  // The eight default programs of a new slide, stored without marking it.
  void Init_Programs();
  qvMusicPreset m_eMusicPreset = static_cast<qvMusicPreset>(0);
  static constexpr int kSectionTracks = 8;
  std::array<bool, kSectionTracks> m_abRowOn;
  qvTonic m_eKey = static_cast<qvTonic>(12);
  qvSlide m_eSlide;
  qvSlideTemplate m_eSlideTemplate = static_cast<qvSlideTemplate>(0);
  boost::shared_ptr<QvMovie> m_spTempMovie;
  unsigned m_nBpm;
  int m_nSlideNumber;
  int m_ziTempReferenceTrack;
  std::array<bool, QV_ITEMCHANGE_COUNT> m_abChanged;
  std::array<boost::weak_ptr<QvMediaEntry>, QV_SLIDEMEDIA_COUNT> m_awpSlideMedia;
  boost::weak_ptr<QvTrack> m_wpReferenceTrack;
  int m_eMoviePreview;
  double m_fPlayedBeats;
  boost::filesystem::path m_wfsPath;
  boost::weak_ptr<QvMediaEntry> m_wpMediaEntry;
  boost::weak_ptr<QvItem> m_wpParentItem;
};

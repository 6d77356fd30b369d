// QvTrack: one lane of a slide's timeline that plays a media entry over its regions. A track
// registers itself as an observer of the entry it plays, so that deleting the entry can detach it;
// its change flags and modification marks travel up to its slide.
#pragma once

#include <array>
#include <string>

#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

class QvAudio;
class QvGeometry;
class QvImageStl;
class QvMidi;
class QvMovie;
class QvProgram;
class QvRegion;
enum qvTempMovie : int;
enum qvMovieBlank : int;

// Track play orders; only the default exists so far.
enum qvPlayOrder : int { QV_PLAYORDER_DEFAULT = 0 };

// What a track asks of the mixer (sound/GSOUND_MIXER): a new effect slot of a kind. The library's
// answer makes the mixer's effect of that kind; each track ticks its own files and effects into its
// buffer before the mixer sums the tracks. The default, without the library, leaves each slot empty.
class QvTrackMediaHost {
public:
  virtual ~QvTrackMediaHost() = default;
  // A new mixer-effect slot of a kind (qvMixerEffect); empty without a mixer.
  virtual boost::shared_ptr<QvItem> New_spMixerEffect(int /*eKind*/) { return {}; }

  // The installed host, never null; an empty pointer restores the default.
  static boost::shared_ptr<QvTrackMediaHost> Get_spTrackMediaHost();
  static void Set_spTrackMediaHost(const boost::shared_ptr<QvTrackMediaHost>& spHost);
};

class QvTrack : public QvItem {
public:
  // A new track becomes the target track.
  QvTrack();
  explicit QvTrack(qvPlayOrder eOrder);
  // Copies the settings, regions, effects and beat values. The copy plays the same entry; it
  // joins the entry's observers once it is held by a shared pointer (Get_spNewCopy).
  QvTrack(const QvTrack& source);
  QvTrack& operator=(const QvTrack& source);
  // An entry holds its observers by shared pointer, so a track still listed by an entry never
  // reaches its destructor: whoever removes a track for good detaches it (QvSlide::Del_spTrack).
  ~QvTrack() override = default;

  void Reset();
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // ---- Media entry and media queries -------------------------------------------------------------
  // The entry the track plays, held weakly: the project owns the entry.
  boost::shared_ptr<QvMediaEntry> Get_spImageMediaEntry() override;
  // Leaves the observers of the previous entry and joins those of the new one; a MIDI entry's song
  // tempo becomes the slide's; with bAddRegion a track without regions gets one over the whole
  // media.
  void Set_spImageMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry, bool bAddRegion) override;
  qvMedia Get_eMedia() override;
  virtual bool Get_bMediaUsesTempMovie();
  bool Get_bAutoAudio();
  // The item the entry holds now when the entry is of that kind; no loading is forced. The typed
  // forms give empty as well when the item is not of their class.
  boost::shared_ptr<QvItem> Get_spMediaEntry_Item(qvMedia eMedia);
  boost::shared_ptr<QvAudio> Get_spMediaEntry_Audio();
  boost::shared_ptr<QvMidi> Get_spMediaEntry_Midi();
  boost::shared_ptr<QvImageStl> Get_spMediaEntry_ImageStl();
  boost::shared_ptr<QvGeometry> Get_spMediaEntry_Geometry();
  boost::shared_ptr<QvMovie> Get_spMediaEntry_Movie();
  // Named after its entry: "Undefined" without one; the name cannot be set.
  std::wstring Get_wszName() override;
  // What the Timeline and the Inspector call the track: the name its played item carries where the
  // item is named apart from its file (an instrument scene by its model, "Acoustic Steel-String"), else
  // its name (the entry's file name).
  std::wstring Get_wszDisplayName();
  // The caption of one of its regions: the region's name, except that the name a region took from
  // the entry's file at the track's making ("testclip.mov00", "Instrument05.xob00") reads as what
  // the teacher knows: a read score's title, else the display name (an instrument's model, else
  // the file's name).
  std::wstring Get_wszRegionCaption(const boost::shared_ptr<QvRegion>& spRegion);
  void Set_wszName(const wchar_t*) override {}
  // "Track%02i %s": the position in the slide from 1 and the media kind's abbreviation.
  std::wstring Get_wszNodeName() override;

  // ---- Edited movie (GGENERIC_TRACK_MOVIE.cpp) ---------------------------------------------------
  // Makes the temporary movie of the kind unless it exists; true when it exists and is open.
  bool Edit_CreateTempMovie(qvTempMovie eKind);
  // One gap edit on the movie; false when the blank image cannot be made or added.
  bool Edit_InsertBlank(qvMovieBlank eKind, double fStart, double fDuration, boost::shared_ptr<QvMovie> spMovie);
  // Rebuilds the editing movie from the regions when they changed; true when it is up to date or
  // the track needs none.
  bool Update_EditedMovie();
  // The editing movie when made, else the entry's movie item (may be empty).
  boost::shared_ptr<QvMovie> Get_spPlaybackMovie();
  // The temporary movie of the kind; empty until made or outside the kinds.
  boost::shared_ptr<QvMovie> Get_spTempMovie(qvTempMovie eKind);

  // ---- Regions -----------------------------------------------------------------------------------
  void Add_spRegion(boost::shared_ptr<QvRegion> spRegion);
  bool Del_spRegion(boost::shared_ptr<QvRegion> spRegion);
  bool Del_spRegion(unsigned zi);
  boost::shared_ptr<QvRegion> Get_spRegion(int i);
  unsigned Get_nRoots() override { return 1; }
  unsigned Get_nItems(unsigned ziRoot) override;
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override;
  bool Get_bEmptyItems(unsigned ziRoot) override;
  void UpdateChildrenIds() override;

  // ---- Mixer effects, points and observers -------------------------------------------------------
  // Slot by qvTrackFx (0 to 2); empty outside or when the mixer made no unit.
  boost::shared_ptr<QvItem> Get_spMixerEffect(int eFx);
  void Set_spMixerEffect(int eFx, boost::shared_ptr<QvItem> spEffect);
  bool Del_spVolumePt(boost::shared_ptr<QvVector4f> spPoint);
  bool Del_spVolumePt(int i);
  bool Del_spPanPt(boost::shared_ptr<QvVector4f> spPoint);
  bool Del_spPanPt(int i);
  unsigned Get_nObservers() override { return static_cast<unsigned>(m_vspObservers.size()); }
  boost::shared_ptr<QvItem> Get_spObserver(unsigned zi) override;
  void Add_spObserver(boost::shared_ptr<QvItem> spObserver) override;
  void Clear_spObservers() override { m_vspObservers.clear(); }
  bool Find_spObserver(boost::shared_ptr<QvItem> spObserver) override;
  void Remove_spObserver(boost::shared_ptr<QvItem> spObserver) override;
  QvItemVector* Get_pvspObservers() override { return &m_vspObservers; }

  // ---- State, parent and selection ---------------------------------------------------------------
  bool Get_bChanged(qvItemChange eChange) override;
  // A raised flag of a track that edits a movie also raises the slide's track flag.
  void Set_bChanged(qvItemChange eChange, bool bChanged) override;
  void Set_bModified(bool bModified) override;
  // Selecting makes the track the target and its slide's reference track.
  void Set_bSelected(bool bSelected) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  boost::shared_ptr<QvSlide> Get_spParentSlide() override;
  bool Get_bNodeOpen() override { return m_bNodeOpen; }
  void Set_bNodeOpen(bool bOpen) override { m_bNodeOpen = bOpen; }
  bool Get_bReference();
  // True makes the track its slide's reference track; false on the reference track leaves the
  // slide without one (the slide then chooses again when asked). A change marks the slide
  // modified, which saves the reference; the same choice again marks nothing.
  void Set_bReference(bool bReference);
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}

  // ---- Durations, beat box and geometry ----------------------------------------------------------
  // Lays out the regions from the cursor and spans the track over them.
  void Update_fBeatBox(double* pfCursor) override;
  // The end of the last region on the slide's time line, in seconds.
  double Get_fDurationSeconds() override;
  double Get_fDuration(qvRulerUnit eUnit, double fTempo) override;
  float Get_fTimelineTrack_Cy();
  QvBBox* Get_pbbox(qvItemBBox eKind) override;

  // A region of the track by id; with a path, "region=%i" (",region=%i" after a non-empty path)
  // is appended on success.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id, std::wstring* pwszPath);

  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;

  qvPlayOrder m_ePlayOrder;
  int m_nAudioChannels;
  int m_nMidiTrack;
  bool m_bNodeOpen;
  QvItemVector m_vspRegions;
  QvItemVector m_vspMixerEffects;
  std::vector<boost::shared_ptr<QvVector4f>> m_vspVolumePts;
  std::vector<boost::shared_ptr<QvVector4f>> m_vspPanPts;
  QvItemVector m_vspObservers;
  std::array<bool, QV_ITEMCHANGE_COUNT> m_abChanged;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bbox;
  // The entry's uuid as the file reader found it, bound after loading.
  std::wstring m_wszMediaEntryRef;
  // The source-media and editing movies (qvTempMovie); they stay with the track, never copied.
  std::array<boost::shared_ptr<QvMovie>, 2> m_aspTempMovies;

  // ---- MIDI program ------------------------------------------------------------------------------
  // The track's own program (written as its "program" element); copies get a copy of it. Its edits
  // mark the track.
  boost::shared_ptr<QvProgram> Get_spProgram();
  // A file's program replaces the track's; the track is marked modified.
  void Set_spProgram(boost::shared_ptr<QvProgram> spProgram);

private:
  void CopyFields(const QvTrack& source);
  void ResetMixerEffects();
  // The three default effects, made on first use of the slots.
  void Fill_MixerEffects();

  boost::weak_ptr<QvMediaEntry> m_wpMediaEntry;
  boost::weak_ptr<QvItem> m_wpParentItem;
  boost::shared_ptr<QvProgram> m_spProgram;
  // The default program is made on first use (Get_spProgram) unless one was set or taken away.
  bool m_bProgramDue = false;
};

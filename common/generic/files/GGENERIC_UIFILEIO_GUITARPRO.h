// QvUIFileIO_GUITARPRO: Guitar Pro 3 and 4 tablatures in. The reader walks the file's fields into
// the tablature model (GpTabTrack, GpTabBar, GpTabColumn) and, as it goes, makes each track a staff
// group of a five-line staff and its tablature, every note read a note on each; then it groups the
// five-line staves' notes and brings the target slide in line. The interchange door
// (GGENERIC_UIFILEIO_DOOR.h) hands Guitar Pro, PowerTab and TablEdit files to it by their rows.
// Implemented in GGENERIC_UIFILEIO_GUITARPRO.cpp (the file's fields) and
// GGENERIC_UIFILEIO_GUITARPRO_NOTATION.cpp (staves, notes, groups and the slide).
// Threads: main thread only; the singleton takes no lock.
//
// Sections:
// ---- Vocabulary ----
// ---- The reader ----
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <boost/enable_shared_from_this.hpp>
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "generic/files/GGENERIC_UIFILEIO_GPTAB.h"
#include "generic/files/GGENERIC_UIFILEIO_MUSICXML.h"

class QvNote;
class QvNotation;
class QvStaff;

// ---- Vocabulary ----------------------------------------------------------------------------------

// What a read note is, named on the note as metadata ("Yes" under each set flag's name).
enum qvNoteFlag : int {
  QV_NOTEFLAG_DOTTED = 0, QV_NOTEFLAG_NULL, QV_NOTEFLAG_DEAD, QV_NOTEFLAG_ARC,
  QV_NOTEFLAG_PALMMUTE, QV_NOTEFLAG_LEGATO, QV_NOTEFLAG_LETRING, QV_NOTEFLAG_SLIDE,
  QV_NOTEFLAG_COUNT
};

// ---- The reader ----------------------------------------------------------------------------------

class QvUIFileIO_GUITARPRO : public boost::enable_shared_from_this<QvUIFileIO_GUITARPRO> {
public:
  virtual ~QvUIFileIO_GUITARPRO() = default;
  static boost::shared_ptr<QvUIFileIO_GUITARPRO> Get_spUIFileIO_GUITARPRO();

  // The value maps; the lookups answer false, the output untouched, for what they do not know.
  static qvFingering Get_eFingering(int iFinger);
  static qvDynamics Get_eDynamics(int iDynamics);
  static bool Get_eNoteDuration(int nTicks, qvNoteDuration* peDuration);
  // A beat's length code (-2 a whole note ... 4 a sixty-fourth) as a note value.
  static bool Get_eBeatLength(int iCode, qvNoteDuration* peDuration);
  static bool Get_eKeySignature(int iFifths, qvKeySignature* peKey);
  static bool Get_eStaff(int nStrings, qvStaff* peStaff);
  static std::wstring Get_wszNoteFlag(qvNoteFlag eFlag);
  // The signatures read and the version each is; false for any other text.
  static bool Get_bVersion(const std::string& szSignature, int* piMajor, int* piMinor);

  // Fills the notation from a ".gp3" or ".gp4" file (".gp5" is opened to be refused by its
  // version). The file is read aside and replaces the notation's staves and staff groups only when
  // it was read whole: false, the notation untouched and the reason in the log and in
  // Get_wszRefusal, for another extension, a file that does not open, a version other than 3 and 4,
  // a count beyond the format's bounds or a file that ends before its last field.
  bool Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation);
  // Writes nothing: Guitar Pro files are not written. True when there is a notation.
  bool Write(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation);
  void Reset();
  // Why the last read was refused, naming the file; empty after a read that succeeded.
  const std::wstring& Get_wszRefusal() const { return m_wszRefusal; }

  // The staff made for a track while a read makes them: its five-line staff (Staff) or its
  // tablature (Tab); empty for another track and once the read has handed its staves over.
  boost::shared_ptr<QvStaff> Get_spStaff(qvStaffType eType, const boost::shared_ptr<GpTabTrack>& spTrack) const;
  void Add_eStaff(qvStaff eStaff);

  // What the last read found, for whoever checks it.
  int m_iVersionMajor;
  int m_iVersionMinor;
  int m_nBars;
  int m_nTracks;
  int m_nTempo;
  std::array<int, 64> m_viChannelPatches;
  std::vector<boost::shared_ptr<GpTabBar>> m_vspBars;
  std::vector<boost::shared_ptr<GpTabTrack>> m_vspTracks;
  std::vector<qvStaff> m_veStaves;

private:
  QvUIFileIO_GUITARPRO();

  // The file's fields, in their order (GGENERIC_UIFILEIO_GUITARPRO.cpp).
  void ReadSignature();
  void ReadSongAttributes();
  void ReadTrackDefaults();
  void ReadBarProperties();
  void ReadTrackProperties();
  void ReadTabs();
  void ReadBeat(int ziTrack, int ziBar, int ziBeat);
  void ReadChord();
  void ReadMixChange(std::vector<int>& viMix);
  void ReadColumnEffects(GpTabTrack& track, GpTabColumn& column);
  struct GpNoteEffects {
    bool bLegato = false, bLetRing = false, bSlide = false, bPalmMute = false;
  };
  GpNoteEffects ReadNoteEffects();
  void ReadNote(int ziTrack, GpTabColumn& column, int ziString, const std::vector<int>& viMix, qvTuplet eTuplet, qvNoteDuration eBase,
                double fLength);
  void ReadChromaticGraph();
  // The primitive forms; each fails the read at the end of the file.
  int ReadDelphiInteger();
  std::uint8_t ReadByte();
  std::int8_t ReadSignedByte();
  std::string ReadPascalString(int nRoom);
  std::string ReadDelphiString();
  std::string ReadWordPascalString();
  std::string ReadChars(std::size_t n);
  void Skip(std::size_t n);
  // A count that needs at least nBytesEach bytes per item fails the read when the file cannot hold it.
  void Check_nCount(int nCount, std::size_t nBytesEach, const char* szWhat);

  // The steps of Read: the file's bytes in (the reason for a refusal comes back), its parts read
  // (a refusal is thrown as the reason), then the notation made anew from what was read.
  std::wstring Load_vnBytes(const boost::filesystem::path& wfsPath);
  void Read_Parts();
  void Apply_ReadTablature(const boost::shared_ptr<QvNotation>& spNotation);
  // The parts and the note groups read under one deferral of the staves' bars; false once refused.
  bool Read_Fields();
  // What was read handed to the notation and the target slide; the reader keeps the model only.
  void Hand_Over(const boost::shared_ptr<QvNotation>& spNotation);
  // A read refused: the reason (with where among the beats reading stopped) naming the file, or
  // the refusal of a file too big; what the read made let go first. Always false.
  bool Refuse(const std::wstring& wszWhy);
  bool Refuse_TooBig(const std::bad_alloc& e);

  // Notation (GGENERIC_UIFILEIO_GUITARPRO_NOTATION.cpp).
  void CreateStaves();
  // A beat without notes: a rest of its value on the track's five-line staff (the tablature shows none).
  void GenRest(int ziTrack, qvNoteDuration eBase, bool bDotted, qvTuplet eTuplet, double fLength);
  bool GenNote(int ziTrack, int ziString, int iFret, const std::array<bool, QV_NOTEFLAG_COUNT>& abFlags, const std::vector<int>& viMix,
               qvTuplet eTuplet, qvDynamics eDynamics, qvFingering eLeft, qvFingering eRight, qvNoteDuration eBase, double fLength);
  // The length of a bar in quarter notes under its own meter.
  double Get_fBeatsPerBar(int ziBar) const;
  void GenNoteGroups();
  unsigned GenNoteGroups_CHORDS(const boost::shared_ptr<QvStaff>& spStaff);
  unsigned GenNoteGroups_TUPLETS(const boost::shared_ptr<QvStaff>& spStaff);
  unsigned GenNoteGroups_BEAMS(const boost::shared_ptr<QvStaff>& spStaff);
  unsigned GenNoteGroups_TIESLURS(const boost::shared_ptr<QvStaff>& spStaff);
  void FixNoteGroups_BEAMED_TUPLETS(const boost::shared_ptr<QvStaff>& spStaff);
  void Gen_BeamStates(const boost::shared_ptr<QvStaff>& spStaff);
  void SyncSections_AfterNotationRead();
  void SyncSlideCell_ForNotation();

  // The bytes of the file being read and the place read next.
  std::vector<std::uint8_t> m_vnBytes;
  std::size_t m_ziByte;
  boost::shared_ptr<QvNotation> m_spNotation;
  // What the read makes, kept aside until the file was read whole.
  std::vector<boost::shared_ptr<QvStaff>> m_vspStavesRead;
  std::vector<boost::shared_ptr<QvStaffGroup>> m_vspStaffGroupsRead;
  std::array<std::map<const GpTabTrack*, boost::shared_ptr<QvStaff>>, 2> m_mapStaves;
  std::map<std::wstring, std::wstring> m_mMetadata;
  bool m_bKeySignature;
  qvKeySignature m_eKeySignature;
  // The reading position: the bar being read, where it starts in quarters from the score's start,
  // and, per track, where its next beat starts in the bar.
  int m_ziBar;
  // The track and beat being read, -1 outside the beats: a refusal says where reading stopped.
  int m_ziTrack;
  int m_ziBeat;
  double m_fBarStart;
  double m_fBeatInBar;
  // Per track and string, the last fret played and the five-line note made of it: a tie goes on
  // from them.
  std::vector<std::array<int, kGpStrings>> m_vaiLastFret;
  std::vector<std::array<boost::shared_ptr<QvNote>, kGpStrings>> m_vaspLastNote;
  // The five-line notes each tie joins, the one it goes on from first.
  std::vector<std::pair<boost::shared_ptr<QvNote>, boost::shared_ptr<QvNote>>> m_vTiedNotes;
  // A dotted value the notation has no symbol for is shown undotted, its length kept; said once.
  bool m_bToldUndotted;
  std::wstring m_wszPath;
  std::wstring m_wszRefusal;
  // What this read may still make: each note, rest and beat is charged as it is made.
  QvImportBudget m_budget;
};

// PowerTab (".ptb") and TablEdit (".tef") files: their contents are not read yet, so a read answers
// false and the loader says the file failed; the notation stays as it was.
class QvUIFileIO_POWERTAB : public boost::enable_shared_from_this<QvUIFileIO_POWERTAB> {
public:
  virtual ~QvUIFileIO_POWERTAB() = default;
  static boost::shared_ptr<QvUIFileIO_POWERTAB> Get_spUIFileIO_POWERTAB();
  bool Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation);
  // Writes nothing; true when there is a notation.
  bool Write(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation);
  void Reset() {}
  const std::wstring& Get_wszRefusal() const { return m_wszRefusal; }

private:
  QvUIFileIO_POWERTAB() = default;
  std::wstring m_wszRefusal;
};

class QvUIFileIO_TABLEDIT : public boost::enable_shared_from_this<QvUIFileIO_TABLEDIT> {
public:
  virtual ~QvUIFileIO_TABLEDIT() = default;
  static boost::shared_ptr<QvUIFileIO_TABLEDIT> Get_spUIFileIO_TABLEDIT();
  bool Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation);
  bool Write(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation);
  void Reset() {}
  const std::wstring& Get_wszRefusal() const { return m_wszRefusal; }

private:
  QvUIFileIO_TABLEDIT() = default;
  std::wstring m_wszRefusal;
};

// The mixer: an audio graph of document items. A QvMixer holds tracks (QvMixerTrack) and a master
// chain of effects (QvMixerEffect); a track holds sound files (QvMixerFile) and effects of its own.
// QvMixer::tick sums the tracks, adds the microphone while a take records, runs the master chain
// over the sum and measures the levels. The effect units are STK's echo, chorus, pitch shift and
// reverbs and our own compressor (GSOUND_COMPRESSOR). Each project track owns three effects
// (compressor, reverb, echo), made through QvMixerEffect. Each track ticks its files and effects
// into the track buffer before the mixer adds it. An effect's unit and its delay lines are made
// when sound first passes through it (or a caller asks for the unit), never when a track is made
// or read. Nothing else calls the processing, file or drawing operations yet.
//
// Threads: the three frames buffers are shared by the whole program, so one QvMixer::tick or
// QvMixerFile::tick runs at a time; they take no lock.
#pragma once

#include <boost/filesystem/path.hpp>

#include <array>
#include <list>
#include <string>
#include <vector>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

namespace stk {
class Effect;
class FileWvIn;
class FileWvOut;
class StkFrames;
}  // namespace stk

class QvSoundIO;

// The effect kinds, named by QvMusicUtils::Get_wszMixerEffect. Only 0 to 6 build a unit; the
// filters' kinds (7 and above) build nothing and pass the sound unchanged.
enum qvMixerEffect : int {
  QV_MIXEREFFECT_COMPRESSOR = 0,
  QV_MIXEREFFECT_ECHO,
  QV_MIXEREFFECT_CHORUS,
  QV_MIXEREFFECT_PITSHIFT,
  QV_MIXEREFFECT_PRCREV,
  QV_MIXEREFFECT_JCREV,
  QV_MIXEREFFECT_NREV,
  QV_MIXEREFFECT_ONEZERO,
  QV_MIXEREFFECT_LAST_UNIT = QV_MIXEREFFECT_NREV
};
enum qvMixerTrack : int { QV_MIXERTRACK_DEFAULT = 0 };
enum qvMixerFile : int { QV_MIXERFILE_WVIN = 0, QV_MIXERFILE_WVOUT = 1 };
enum qvEffectParam : int { QV_EFFECTPARAM_0 = 0 };

class QvMixerEffect : public QvItem {
public:
  QvMixerEffect();
  QvMixerEffect(const QvMixerEffect& source);
  QvMixerEffect& operator=(const QvMixerEffect& source);
  ~QvMixerEffect() override;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}

  void Reset();
  // Stores the kind and gives the effect a fresh unit of that kind, made on first use; kinds past
  // NRev keep whatever unit was there.
  void Set(qvMixerEffect eKind);
  // The unit from input channel 0 to output channel 0, made on the first call; false without a
  // unit.
  bool tick(stk::StkFrames& iFrames, stk::StkFrames& oFrames, QvSoundIO* pSoundIO);
  float Get_fParam(qvEffectParam) { return 0.0f; }
  void Set_fParam(qvEffectParam, float) {}
  std::wstring Get_wszParamName(qvEffectParam) { return L"Untitled"; }

  qvMixerEffect Get_eKind() const { return m_eKind; }
  // The unit, made now if it was not yet; empty without one. Copies share it, whether it was made
  // before or after the copy.
  const boost::shared_ptr<stk::Effect>& Get_spUnit();
  // Whether the unit and its buffers exist yet (asking makes nothing).
  bool Get_bUnitMade() const { return m_spUnit && m_spUnit->spUnit; }

private:
  // The unit of one Set, shared by the copies of the effect: the kind it is of and, once sound
  // has passed, the unit itself. A one-second echo and a reverb hold about half a megabyte.
  struct qvUnit {
    qvMixerEffect eKind;
    boost::shared_ptr<stk::Effect> spUnit;
  };
  void CopyFields(const QvMixerEffect& source);

  qvMixerEffect m_eKind = QV_MIXEREFFECT_COMPRESSOR;
  bool m_bFlag = false;
  std::array<float, 3> m_afValues{{0.5f, 0.0f, 0.0f}};
  boost::shared_ptr<qvUnit> m_spUnit;
};

class QvMixerFile : public QvItem {
public:
  QvMixerFile();
  QvMixerFile(qvMixerFile eKind, const boost::filesystem::path& wfsPath);
  QvMixerFile(const QvMixerFile& source);
  QvMixerFile& operator=(const QvMixerFile& source);
  ~QvMixerFile() override;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  boost::filesystem::path Get_wfsPath() override { return m_wfsPath; }
  void Set_wfsPath(boost::filesystem::path wfsPath) override { m_wfsPath = std::move(wfsPath); }

  void Set(const boost::filesystem::path& wfsPath, const boost::shared_ptr<stk::FileWvIn>& spWvIn, unsigned nNumber);
  void Set(const boost::filesystem::path& wfsPath, const boost::shared_ptr<stk::FileWvOut>& spWvOut, unsigned nNumber);
  // Opens the file into the wave input (made when missing), read at its own rate; false, with
  // STK's message shown once, when it cannot be read. The item's path is left as it is.
  bool openFile(const std::wstring& wszPath, bool bFlag);
  // The wave input's next frames, shaped like oFrames; false without a wave input.
  bool tick(stk::StkFrames& iFrames, stk::StkFrames& oFrames, QvSoundIO* pSoundIO);
  void Reset() { m_wfsPath.clear(); }

  qvMixerFile Get_eKind() const { return m_eKind; }
  const boost::shared_ptr<stk::FileWvIn>& Get_spWvIn() const { return m_spWvIn; }

private:
  void CopyFields(const QvMixerFile& source);

  qvMixerFile m_eKind = QV_MIXERFILE_WVIN;
  boost::filesystem::path m_wfsPath;
  boost::shared_ptr<stk::FileWvIn> m_spWvIn;
  boost::shared_ptr<stk::FileWvOut> m_spWvOut;
  unsigned m_nNumber = 0;
};

class QvMixerTrack : public QvItem {
public:
  enum : unsigned { m_nBoxes = 4 };
  QvMixerTrack();
  QvMixerTrack(const QvMixerTrack& source);
  QvMixerTrack& operator=(const QvMixerTrack& source);
  ~QvMixerTrack() override = default;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override;

  // A null name gives "Untitled".
  void Set(const wchar_t* wszName, qvMixerTrack eKind, unsigned nCount, bool b1, bool b2, bool b3, float fValue);
  boost::shared_ptr<QvMixerFile> Add_MixerFile(qvMixerFile eKind, const boost::filesystem::path& wfsPath);
  void Add_spMixerFile(const boost::shared_ptr<QvMixerFile>& spFile);
  boost::shared_ptr<QvMixerEffect> Add_MixerEffect(qvMixerEffect eKind);
  void Add_spMixerEffect(const boost::shared_ptr<QvMixerEffect>& spEffect);
  bool openFile(bool) { return true; }
  // oFrames := the sum of the track's files' next frames, then each of its effects in place. A
  // file without a wave input adds nothing. Always true.
  bool tick(stk::StkFrames& iFrames, stk::StkFrames& oFrames, QvSoundIO* pSoundIO);
  void Reset();

  qvMixerTrack Get_eKind() const { return m_eKind; }
  unsigned Get_nCount() const { return m_nCount; }
  float Get_fValue() const { return m_fValue; }
  const QvItemVector& Get_vspFiles() const { return m_vspFiles; }
  const QvItemVector& Get_vspEffects() const { return m_vspEffects; }
  // 0 the row, 1 caption, 2 effects, 3 wave column.
  QvBBox& Get_bbox(unsigned zi) { return m_abbox[zi < m_nBoxes ? zi : 0]; }

private:
  void CopyFields(const QvMixerTrack& source);

  std::wstring m_wszName = L"Untitled";
  qvMixerTrack m_eKind = QV_MIXERTRACK_DEFAULT;
  unsigned m_nCount = 2;
  std::array<bool, 3> m_abFlags{{false, false, false}};
  float m_fValue = 0.5f;
  QvItemVector m_vspFiles;
  QvItemVector m_vspEffects;
  std::array<QvBBox, m_nBoxes> m_abbox;
};

class QvMixer : public QvItem {
public:
  QvMixer();
  QvMixer(const QvMixer& source);
  QvMixer& operator=(const QvMixer& source);
  ~QvMixer() override = default;

  // The shared mixer, made on first use.
  static boost::shared_ptr<QvMixer> Get_spMixer();

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}

  boost::shared_ptr<QvMixerTrack> Add_MixerTrack(const wchar_t* wszName, qvMixerTrack eKind, unsigned nCount, bool b1,
                                                 bool b2, bool b3, float fValue);
  void Add_spMixerTrack(const boost::shared_ptr<QvItem>& spTrack);
  boost::shared_ptr<QvMixerEffect> Add_MixerEffect(qvMixerEffect eKind);
  void Add_spMixerEffect(const boost::shared_ptr<QvItem>& spEffect);
  // A track named after the file's stem (count 2, value 1.0); the master units are cleared. No
  // file is opened.
  bool openFile(const std::wstring& wszPath, bool, bool);
  // Sums the tracks, adds the input while recording, runs the master chain, writes oFrames and
  // the two levels. Always true.
  bool tick(stk::StkFrames& iFrames, stk::StkFrames& oFrames, QvSoundIO* pSoundIO);
  // Rows of 32 stepping down by 36 from y2; records the boxes only. The item's own drawing stays.
  using QvItem::Draw_GL;
  void Draw_GL(float x1, float y1, float x2, float y2);
  void Draw_GL_TRACK_CAPTION(const boost::shared_ptr<QvMixerTrack>& spTrack, float x1, float y1, float x2, float y2);
  void Draw_GL_TRACK_EFFECTS(const boost::shared_ptr<QvMixerTrack>& spTrack, float x1, float y1, float x2, float y2);
  void Draw_GL_TRACK_WAVE(const boost::shared_ptr<QvMixerTrack>& spTrack, float x1, float y1, float x2, float y2);
  void End();
  void Reset();
  bool SetupMixer(const std::list<std::wstring>&, float) { return true; }
  bool isFinished() const { return true; }
  void reset() {}
  unsigned getSize() const { return 0; }
  unsigned channelsOut() const { return 1; }
  void SendToItem(const boost::shared_ptr<QvItem>&) {}

  const QvItemVector& Get_vspTracks() const { return m_vspTracks; }
  const QvItemVector& Get_vspEffects() const { return m_vspEffects; }
  // The buffer each track ticks into before the mixer adds it, shaped by the first tick; null
  // without STK's units, which hold it.
  static stk::StkFrames* Get_pFramesTrack();

  static float m_fInputLevel;
  static float m_fOutputLevel;

private:
  void CopyFields(const QvMixer& source);

  int m_nNumber = 2;
  float m_fValue = 0.5f;
  QvItemVector m_vspEffects;
  QvItemVector m_vspTracks;
};

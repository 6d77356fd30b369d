// The mixer's items: effects and their units, file items over STK's wave input, tracks, and the
// mixer's sum, master chain, levels and row layout.
//
// Sections:
// ---- Effects ----
// ---- File items ----
// ---- Tracks ----
// ---- The mixer ----
#include "sound/GSOUND_MIXER.h"

#include <Stk.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <filesystem>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "geometry/GSITEM_MAKE.h"
#include "images/QvUniDrawer.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_STK.h"

// Mixes sound one block at a time: a track sums its files and runs its effects over that sum in
// place, then the mixer adds the tracks, runs the master effects and writes the caller's buffer
// last. The intermediate blocks belong to QvStkUnits and are told apart by their QV_STKBUFFER
// number, so each stage of a nested tick must use a buffer that the stage calling it is not using.
// Items sit in lists of QvItem pointers and are cast back to their type on use. The two levels are
// static: they describe the last block measured, whichever mixer ticked it.
float QvMixer::m_fInputLevel = 0.0f;
float QvMixer::m_fOutputLevel = 0.0f;

// ---- Effects ------------------------------------------------------------------------------------

QvMixerEffect::QvMixerEffect() : QvItem(QV_ITEMTYPE_MIXEREFFECT) { Reset(); }
QvMixerEffect::QvMixerEffect(const QvMixerEffect& source) : QvItem(source) { CopyFields(source); }
QvMixerEffect& QvMixerEffect::operator=(const QvMixerEffect& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  CopyFields(source);
  return *this;
}
QvMixerEffect::~QvMixerEffect() = default;

// Copies the pointer to the qvUnit holder, not the unit inside it. A unit that either effect makes
// later therefore appears in both, and both feed the same delay lines.
void QvMixerEffect::CopyFields(const QvMixerEffect& source) {
  m_eKind = source.m_eKind;
  m_bFlag = source.m_bFlag;
  m_afValues = source.m_afValues;
  m_spUnit = source.m_spUnit;
}

boost::shared_ptr<QvItem> QvMixerEffect::Get_spNewCopy() { return NewCopy_As<QvMixerEffect>(); }
bool QvMixerEffect::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvMixerEffect>(spItem); }

// Gives up only this effect's hold on the unit, so a copy that shares the holder keeps it. Until
// Set gives a new holder, tick returns false.
void QvMixerEffect::Reset() {
  m_eKind = QV_MIXEREFFECT_COMPRESSOR;
  m_bFlag = false;
  m_afValues = {{0.5f, 0.0f, 0.0f}};
  m_spUnit.reset();
}

void QvMixerEffect::Set(qvMixerEffect eKind) {
  m_eKind = eKind;
  // The kind is stored before this test, so a filter kind changes m_eKind and leaves the holder
  // alone. Set(QV_MIXEREFFECT_ECHO) followed by Set(QV_MIXEREFFECT_ONEZERO) ends with m_eKind 7
  // and a holder whose eKind is still 1.
  if (eKind < QV_MIXEREFFECT_COMPRESSOR || eKind > QV_MIXEREFFECT_LAST_UNIT) return;
  // A new holder rather than a change to the old one: copies that share the old holder keep their
  // kind and their sounding unit.
  m_spUnit = boost::make_shared<qvUnit>();
  m_spUnit->eKind = eKind;
}

const boost::shared_ptr<stk::Effect>& QvMixerEffect::Get_spUnit() {
  // The method returns a reference, so the empty answer needs an object that outlives the call.
  static const boost::shared_ptr<stk::Effect> spNone;
  if (!m_spUnit) return spNone;
  // A reference into the holder, so that the unit made below is stored where the copies of this
  // effect find it too.
  boost::shared_ptr<stk::Effect>& spUnit = m_spUnit->spUnit;
  if (spUnit) return spUnit;
  // The holder's kind is used, not m_eKind, because the two differ after Set with a filter kind.
  // Without QvStkUnits the pointer stays empty and the next call tries again.
  if (QvStkUnits* const pUnits = QvStkUnits::Get()) spUnit = pUnits->New_spEffect(m_spUnit->eKind);
  return spUnit;
}

// Returning early leaves oFrames untouched, with true for a filter kind and false without a unit.
// The track and the mixer pass one buffer as both input and output, so for them a skipped effect
// simply lets the sound through and they can ignore the result.
bool QvMixerEffect::tick(stk::StkFrames& iFrames, stk::StkFrames& oFrames, QvSoundIO* /*pSoundIO*/) {
  if (!m_spUnit) return false;
  // A filter kind passes the sound, so the unit it kept is not made for it.
  if (m_eKind > QV_MIXEREFFECT_LAST_UNIT) return true;
  const boost::shared_ptr<stk::Effect>& spUnit = Get_spUnit();
  QvStkUnits* const pUnits = QvStkUnits::Get();
  if (!spUnit || !pUnits) return false;
  pUnits->RunEffect(m_eKind, *spUnit, iFrames, oFrames);
  return true;
}

// ---- File items ---------------------------------------------------------------------------------

QvMixerFile::QvMixerFile() : QvItem(QV_ITEMTYPE_MIXERFILE) {}
QvMixerFile::QvMixerFile(qvMixerFile eKind, const boost::filesystem::path& wfsPath)
    : QvItem(QV_ITEMTYPE_MIXERFILE), m_eKind(eKind), m_wfsPath(wfsPath) {}
QvMixerFile::QvMixerFile(const QvMixerFile& source) : QvItem(source) { CopyFields(source); }
QvMixerFile& QvMixerFile::operator=(const QvMixerFile& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  CopyFields(source);
  return *this;
}
QvMixerFile::~QvMixerFile() = default;

// The copy shares both streams. Ticking either item moves the one read position of the wave input,
// so an item and its copy do not play independently.
void QvMixerFile::CopyFields(const QvMixerFile& source) {
  m_eKind = source.m_eKind;
  m_wfsPath = source.m_wfsPath;
  m_spWvIn = source.m_spWvIn;
  m_spWvOut = source.m_spWvOut;
  m_nNumber = source.m_nNumber;
}

boost::shared_ptr<QvItem> QvMixerFile::Get_spNewCopy() { return NewCopy_As<QvMixerFile>(); }
bool QvMixerFile::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvMixerFile>(spItem); }

void QvMixerFile::Set(const boost::filesystem::path& wfsPath, const boost::shared_ptr<stk::FileWvIn>& spWvIn,
                      unsigned nNumber) {
  // Each Set overload replaces its own stream only; the other pointer stays as it was, and m_eKind
  // tells which was set last.
  m_eKind = QV_MIXERFILE_WVIN;
  m_wfsPath = wfsPath;
  m_spWvIn = spWvIn;
  m_nNumber = nNumber;
}

void QvMixerFile::Set(const boost::filesystem::path& wfsPath, const boost::shared_ptr<stk::FileWvOut>& spWvOut,
                      unsigned nNumber) {
  m_eKind = QV_MIXERFILE_WVOUT;
  m_wfsPath = wfsPath;
  m_spWvOut = spWvOut;
  m_nNumber = nNumber;
}

bool QvMixerFile::openFile(const std::wstring& wszPath, bool /*bFlag*/) {
  QvStkUnits* const pUnits = QvStkUnits::Get();
  if (!pUnits) return false;
  // An existing wave input is reused, so opening another file here also changes what the item's
  // copies play.
  if (!m_spWvIn) m_spWvIn = pUnits->New_spWvIn();
  // OpenWvIn reports through its string: empty means the file is open, anything else is the text
  // to show.
  const std::string szError = pUnits->OpenWvIn(*m_spWvIn, QvUtf8::EncodeName(wszPath));
  if (szError.empty()) return true;
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(QvUtf8::Decode(szError));
  return false;
}

bool QvMixerFile::tick(stk::StkFrames& /*iFrames*/, stk::StkFrames& oFrames, QvSoundIO* /*pSoundIO*/) {
  // The units are looked up only when there is a wave input, so the single null test below covers
  // both reasons for having nothing to play.
  QvStkUnits* const pUnits = m_spWvIn ? QvStkUnits::Get() : nullptr;
  if (!pUnits) return false;
  // Not the buffer the caller fills: QvMixerTrack::tick passes QV_STKBUFFER_FILE as oFrames, so
  // the block read here and its target stay separate.
  stk::StkFrames& frames = pUnits->Get_frames(QV_STKBUFFER_TRACKFILES);
  pUnits->ShapeLike(frames, oFrames);
  pUnits->TickWvIn(*m_spWvIn, frames);
  // Runs over the size of oFrames and so relies on ShapeLike having made frames just as large.
  for (unsigned zi = 0; zi < oFrames.size(); ++zi) oFrames[zi] = frames[zi];
  return true;
}

// ---- Tracks -------------------------------------------------------------------------------------

QvMixerTrack::QvMixerTrack() : QvItem(QV_ITEMTYPE_MIXERTRACK) {}
QvMixerTrack::QvMixerTrack(const QvMixerTrack& source) : QvItem(source) { CopyFields(source); }
QvMixerTrack& QvMixerTrack::operator=(const QvMixerTrack& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  CopyFields(source);
  return *this;
}

// The boxes in m_abbox are left out: they are screen positions, which QvMixer::Draw_GL records
// again for each track it lays out.
void QvMixerTrack::CopyFields(const QvMixerTrack& source) {
  m_wszName = source.m_wszName;
  m_eKind = source.m_eKind;
  m_nCount = source.m_nCount;
  m_abFlags = source.m_abFlags;
  m_fValue = source.m_fValue;
  // CopyItem gets local lists because the source is const. They hold the same item pointers, and
  // changes to the lists themselves do not reach the source.
  QvItemVector vspFiles(source.m_vspFiles), vspEffects(source.m_vspEffects);
  QvItem::CopyItem(&vspFiles, &m_vspFiles, true, false);
  QvItem::CopyItem(&vspEffects, &m_vspEffects, true, false);
}

boost::shared_ptr<QvItem> QvMixerTrack::Get_spNewCopy() { return NewCopy_As<QvMixerTrack>(); }
bool QvMixerTrack::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvMixerTrack>(spItem); }

void QvMixerTrack::Set_wszName(const wchar_t* wszName) {
  // Null keeps the present name, whereas Set replaces it with "Untitled".
  if (wszName) m_wszName = wszName;
}

void QvMixerTrack::Set(const wchar_t* wszName, qvMixerTrack eKind, unsigned nCount, bool b1, bool b2, bool b3,
                       float fValue) {
  m_wszName = wszName ? wszName : L"Untitled";
  m_eKind = eKind;
  m_nCount = nCount;
  m_abFlags = {{b1, b2, b3}};
  m_fValue = fValue;
}

// Opens nothing. The new item has only a path, so it adds no sound until openFile or Set gives it
// a wave input.
boost::shared_ptr<QvMixerFile> QvMixerTrack::Add_MixerFile(qvMixerFile eKind, const boost::filesystem::path& wfsPath) {
  const boost::shared_ptr<QvMixerFile> spFile = Make<QvMixerFile>(eKind, wfsPath);
  spFile->Set_wfsPath(wfsPath);
  Add_spMixerFile(spFile);
  return spFile;
}

void QvMixerTrack::Add_spMixerFile(const boost::shared_ptr<QvMixerFile>& spFile) {
  // shared_from_this needs an item already owned by a shared pointer, which the argument ensures.
  // Duplicates are not filtered: a file added twice is ticked twice per block, and two successive
  // stretches of it are summed.
  if (spFile) m_vspFiles.push_back(spFile->shared_from_this());
}

// The caller gets the very item the track keeps, so later changes through the pointer affect the
// track. Effects run in the order they were added.
boost::shared_ptr<QvMixerEffect> QvMixerTrack::Add_MixerEffect(qvMixerEffect eKind) {
  const boost::shared_ptr<QvMixerEffect> spEffect = Make<QvMixerEffect>();
  spEffect->Set(eKind);
  Add_spMixerEffect(spEffect);
  return spEffect;
}

void QvMixerTrack::Add_spMixerEffect(const boost::shared_ptr<QvMixerEffect>& spEffect) {
  if (spEffect) m_vspEffects.push_back(spEffect->shared_from_this());
}

bool QvMixerTrack::tick(stk::StkFrames& iFrames, stk::StkFrames& oFrames, QvSoundIO* pSoundIO) {
  // Silence is written before the units are looked up, so the early return below still leaves a
  // defined block, and the file loop can add to it.
  for (unsigned zi = 0; zi < oFrames.size(); ++zi) oFrames[zi] = 0.0;
  QvStkUnits* const pUnits = QvStkUnits::Get();
  if (!pUnits) return true;
  stk::StkFrames& file = pUnits->Get_frames(QV_STKBUFFER_FILE);
  pUnits->ShapeLike(file, oFrames);
  for (const boost::shared_ptr<QvItem>& spItem : m_vspFiles) {
    const boost::shared_ptr<QvMixerFile> spFile = boost::dynamic_pointer_cast<QvMixerFile>(spItem);
    // A file that cannot play (no wave input) adds nothing.
    if (!spFile || !spFile->tick(iFrames, file, pSoundIO)) continue;
    // A plain sum without scaling or clipping: samples of 0.5 and 0.75 from two files give 1.25,
    // which then goes into the effects.
    for (unsigned zi = 0; zi < oFrames.size(); ++zi) oFrames[zi] += file[zi];
  }
  // Each effect reads what the one before it wrote, so the order of the list is part of the sound.
  for (const boost::shared_ptr<QvItem>& spItem : m_vspEffects)
    if (const boost::shared_ptr<QvMixerEffect> spEffect = boost::dynamic_pointer_cast<QvMixerEffect>(spItem))
      spEffect->tick(oFrames, oFrames, pSoundIO);
  return true;
}

void QvMixerTrack::Reset() {
  // The null name restores "Untitled"; the other arguments repeat the defaults of the fields in
  // the class and must be kept in step with them.
  Set(nullptr, QV_MIXERTRACK_DEFAULT, 2, false, false, false, 0.5f);
  m_vspFiles.clear();
  m_vspEffects.clear();
}

// ---- The mixer ----------------------------------------------------------------------------------

QvMixer::QvMixer() : QvItem(QV_ITEMTYPE_MIXER) {}
QvMixer::QvMixer(const QvMixer& source) : QvItem(source) { CopyFields(source); }
QvMixer& QvMixer::operator=(const QvMixer& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  CopyFields(source);
  return *this;
}

void QvMixer::CopyFields(const QvMixer& source) {
  m_nNumber = source.m_nNumber;
  m_fValue = source.m_fValue;
  QvItemVector vspEffects(source.m_vspEffects), vspTracks(source.m_vspTracks);
  QvItem::CopyItem(&vspEffects, &m_vspEffects, true, false);
  QvItem::CopyItem(&vspTracks, &m_vspTracks, true, false);
}

boost::shared_ptr<QvMixer> QvMixer::Get_spMixer() {
  static boost::shared_ptr<QvMixer> s_spMixer;
  if (!s_spMixer) s_spMixer = Make<QvMixer>();
  return s_spMixer;
}

stk::StkFrames* QvMixer::Get_pFramesTrack() {
  QvStkUnits* const pUnits = QvStkUnits::Get();
  // The units own the buffer, so the caller must not free it. After a mix of several tracks it
  // holds the last track's block, not the sum.
  return pUnits ? &pUnits->Get_frames(QV_STKBUFFER_TRACK) : nullptr;
}

boost::shared_ptr<QvItem> QvMixer::Get_spNewCopy() { return NewCopy_As<QvMixer>(); }
bool QvMixer::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvMixer>(spItem); }

boost::shared_ptr<QvMixerTrack> QvMixer::Add_MixerTrack(const wchar_t* wszName, qvMixerTrack eKind, unsigned nCount,
                                                        bool b1, bool b2, bool b3, float fValue) {
  const boost::shared_ptr<QvMixerTrack> spTrack = Make<QvMixerTrack>();
  spTrack->Set(wszName, eKind, nCount, b1, b2, b3, fValue);
  Add_spMixerTrack(spTrack);
  return spTrack;
}

void QvMixer::Add_spMixerTrack(const boost::shared_ptr<QvItem>& spTrack) {
  // Accepts any item. One that is not a track is skipped by tick and Draw_GL, yet it still takes
  // up a row, because rows are placed by list index.
  if (spTrack) m_vspTracks.push_back(spTrack->shared_from_this());
}

boost::shared_ptr<QvMixerEffect> QvMixer::Add_MixerEffect(qvMixerEffect eKind) {
  const boost::shared_ptr<QvMixerEffect> spEffect = Make<QvMixerEffect>();
  spEffect->Set(eKind);
  Add_spMixerEffect(spEffect);
  return spEffect;
}

void QvMixer::Add_spMixerEffect(const boost::shared_ptr<QvItem>& spEffect) {
  if (spEffect) m_vspEffects.push_back(spEffect->shared_from_this());
}

bool QvMixer::openFile(const std::wstring& wszPath, bool, bool) {
  // Only the last extension is dropped: "take.one.wav" names the track "take.one".
  const std::wstring wszStem = QvUtf8::DecodeName(std::filesystem::path(QvUtf8::EncodeName(wszPath)).stem().native());
  if (!Add_MixerTrack(wszStem.c_str(), QV_MIXERTRACK_DEFAULT, 2, false, false, false, 1.0f)) return false;
  QvStkUnits* const pUnits = QvStkUnits::Get();
  // Get_bUnitMade is asked first because Get_spUnit would make the unit; clearing the master chain
  // must not create delay lines that no sound has used.
  for (const boost::shared_ptr<QvItem>& spItem : m_vspEffects)
    if (const boost::shared_ptr<QvMixerEffect> spEffect = boost::dynamic_pointer_cast<QvMixerEffect>(spItem))
      if (pUnits && spEffect->Get_bUnitMade()) pUnits->ClearEffect(*spEffect->Get_spUnit());
  return true;
}

bool QvMixer::tick(stk::StkFrames& iFrames, stk::StkFrames& oFrames, QvSoundIO* pSoundIO) {
  QvStkUnits* const pUnits = QvStkUnits::Get();
  // Without STK's units nothing is mixed: silence, not what the buffer held before.
  if (!pUnits) {
    for (unsigned zi = 0; zi < oFrames.size(); ++zi) oFrames[zi] = 0.0;
    return true;
  }
  stk::StkFrames& sum = pUnits->Get_frames(QV_STKBUFFER_SUM);
  stk::StkFrames& track = pUnits->Get_frames(QV_STKBUFFER_TRACK);
  // The caller's block size may change between calls, so both buffers are shaped each time. The
  // loops below index sum, track and oFrames alike and depend on equal sizes.
  pUnits->ShapeLike(sum, oFrames);
  pUnits->ShapeLike(track, oFrames);
  // Every call starts from silence: without a track at position 0 the last call's output would
  // be fed back into this one.
  for (unsigned zi = 0; zi < sum.size(); ++zi) sum[zi] = 0.0;
  // Each track fills the track buffer with its own files through its own effects before it is
  // added: one buffer summed once per track would play the same sound N times.
  for (const boost::shared_ptr<QvItem>& spItem : m_vspTracks) {
    const boost::shared_ptr<QvMixerTrack> spTrack = boost::dynamic_pointer_cast<QvMixerTrack>(spItem);
    if (!spTrack) continue;
    spTrack->tick(iFrames, track, pSoundIO);
    for (unsigned zi = 0; zi < sum.size(); ++zi) sum[zi] += track[zi];
  }
  // The input joins after the tracks and before the master chain, so it passes through the master
  // effects but not through a track's own. While nothing records, m_fInputLevel keeps its last
  // value.
  if (pSoundIO && pSoundIO->Get_bAudioRecord()) {
    // A shorter input is added over the length both have.
    const unsigned nCommon = std::min(sum.size(), iFrames.size());
    // With 1024 samples in the sum and 512 in the input, the first 512 get both and the rest keep
    // the tracks alone.
    for (unsigned zi = 0; zi < nCommon; ++zi) sum[zi] += iFrames[zi];
    // Measured over the whole input, not just the common part. An empty block has no element 0 to
    // take the address of, hence the null.
    m_fInputLevel = QvSoundIO::StkFrames_AveragePeak(iFrames.size() ? &iFrames[0] : nullptr, iFrames.size(),
                                                     iFrames.channels(), QV_STEREOSIDE_LEFT);
  }
  for (const boost::shared_ptr<QvItem>& spItem : m_vspEffects)
    if (const boost::shared_ptr<QvMixerEffect> spEffect = boost::dynamic_pointer_cast<QvMixerEffect>(spItem))
      spEffect->tick(sum, sum, pSoundIO);
  // With the units present, the caller's output is first written here, after the input has been
  // read, so iFrames and oFrames may be the same object.
  for (unsigned zi = 0; zi < oFrames.size(); ++zi) oFrames[zi] = sum[zi];
  m_fOutputLevel = QvSoundIO::StkFrames_AveragePeak(oFrames.size() ? &oFrames[0] : nullptr, oFrames.size(),
                                                    oFrames.channels(), QV_STEREOSIDE_LEFT);
  return true;
}

void QvMixer::Draw_GL(float x1, float /*y1*/, float x2, float y2) {
  for (std::size_t i = 0; i < m_vspTracks.size(); ++i) {
    const boost::shared_ptr<QvMixerTrack> spTrack = boost::dynamic_pointer_cast<QvMixerTrack>(m_vspTracks[i]);
    if (!spTrack) continue;
    // Row 0 starts at y2 and reaches above it. With y2 at 500 it spans 500 to 532 and row 1 spans
    // 464 to 496, which leaves a gap of 4.
    const float fBottom = y2 - 36.0f * static_cast<float>(i);
    const float fTop = fBottom + 32.0f;
    QvUniDrawer::SaveScreenBBox(x1, fBottom, x2, fTop, &spTrack->Get_bbox(0), spTrack.get());
    // The columns share edges: with x1 at 0 and x2 at 800, the caption is 0 to 100, the effects
    // 100 to 200 and the wave 200 to 800. A row narrower than 200 leaves the wave column a right
    // edge before its left one.
    Draw_GL_TRACK_CAPTION(spTrack, x1, fBottom, x1 + 100.0f, fTop);
    Draw_GL_TRACK_EFFECTS(spTrack, x1 + 100.0f, fBottom, x1 + 200.0f, fTop);
    Draw_GL_TRACK_WAVE(spTrack, x1 + 200.0f, fBottom, x2, fTop);
  }
}

void QvMixer::Draw_GL_TRACK_CAPTION(const boost::shared_ptr<QvMixerTrack>& spTrack, float x1, float y1, float x2,
                                    float y2) {
  if (spTrack) QvUniDrawer::SaveScreenBBox(x1, y1, x2, y2, &spTrack->Get_bbox(1), spTrack.get());
}
void QvMixer::Draw_GL_TRACK_EFFECTS(const boost::shared_ptr<QvMixerTrack>& spTrack, float x1, float y1, float x2,
                                    float y2) {
  if (spTrack) QvUniDrawer::SaveScreenBBox(x1, y1, x2, y2, &spTrack->Get_bbox(2), spTrack.get());
}
void QvMixer::Draw_GL_TRACK_WAVE(const boost::shared_ptr<QvMixerTrack>& spTrack, float x1, float y1, float x2,
                                 float y2) {
  if (spTrack) QvUniDrawer::SaveScreenBBox(x1, y1, x2, y2, &spTrack->Get_bbox(3), spTrack.get());
}

void QvMixer::End() {}

// The static levels are not touched. Tracks and effects handed out earlier live on while a caller
// still holds them.
void QvMixer::Reset() {
  m_nNumber = 2;
  m_fValue = 0.5f;
  m_vspEffects.clear();
  m_vspTracks.clear();
}

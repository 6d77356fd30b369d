// The sound item base: its buffer, sample access, durations, metadata, song and preview.
//
// Sections:
// ---- Host ----
// ---- Construction and copy ----
// ---- Sample buffer ----
// ---- Sample access ----
// ---- Durations and beats ----
// ---- Metadata ----
// ---- MIDI data ----
// ---- Names, state and preview ----
#include "sound/GSOUND_SOUND.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "basics/QvOSDependent.h"
#include "basics/QvTime.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvGLTexture.h"
#include "music/GMUSIC_UTILS.h"
#include "zuza/Song.h"

// ---- Host ---------------------------------------------------------------------------------------

namespace {
// The local static is built on the first call, so code that runs before main can already ask for
// the host. Getter and setter work on this one pointer through the returned reference.
boost::shared_ptr<QvSoundHost>& SoundHostSlot() {
  static boost::shared_ptr<QvSoundHost> s_spHost = boost::shared_ptr<QvSoundHost>(new QvSoundHost());
  return s_spHost;
}

// The values are float literals widened to double, so the first is the float nearest 0.58 and does
// not compare equal to the double 0.58.
const std::array<std::array<double, 3>, QvSound::m_nColors> kDefaultTheme = {{
    {{double(0.58f), double(0.61f), double(0.73f)}},
    {{double(0.61f), double(0.61f), double(0.73f)}},
    {{double(0.38f), double(0.43f), double(0.56f)}},
    {{double(0.23f), double(0.24f), double(0.23f)}},
}};

// The samples before the end from which a sound counts as played through.
constexpr std::uint64_t kEndMargin = 768;
}  // namespace

std::wstring QvSoundHost::Get_wszAppVersion() {
  return std::wstring(QvOSDependent::Get_wszProductName()) + L" " + QvUtf8::Decode(QV_SHORT_VERSION);
}

// Hands out a copy of the pointer: a caller that holds it keeps its host alive even when
// Set_spSoundHost installs another meanwhile.
boost::shared_ptr<QvSoundHost> QvSoundHost::Get_spSoundHost() { return SoundHostSlot(); }

void QvSoundHost::Set_spSoundHost(const boost::shared_ptr<QvSoundHost>& spHost) {
  SoundHostSlot() = spHost ? spHost : boost::shared_ptr<QvSoundHost>(new QvSoundHost());
}

// ---- Construction and copy ----------------------------------------------------------------------

QvSound::QvSound(qvItemType eType, const wchar_t* wszPath)
    : QvItem(eType), m_bDownSampleBusy(false), m_vTrackHeaders(1), m_vwszStringData(QV_STRINGDATA_COUNT) {
  // Gives the plain number members their first values. The track header list already has its one
  // element, which Reset needs in order to name it.
  Reset();
  // Must follow Reset, which clears the path.
  if (wszPath) m_wfsPath = QvSoundBoostPath(wszPath);
}

QvSound::QvSound(const QvSound& source)
    : QvItem(source.Get_eItemType()), m_bDownSampleBusy(false), m_vTrackHeaders(1), m_vwszStringData(QV_STRINGDATA_COUNT) {
  // Supplies what CopySound leaves alone, such as the saved durations and the peak lists. As in
  // the other constructor, the new sound becomes the target.
  Reset();
  CopySound(source);
}

QvSound& QvSound::operator=(const QvSound& source) {
  // Needed for more than speed: Copy_pfFrames frees the own buffer before it reads the source, so
  // assigning a sound to itself would lose its samples.
  if (this == &source) return *this;
  CopySound(source);
  return *this;
}

QvSound::~QvSound() = default;

// The counts are copied before the buffer, so a source without samples still passes on its path,
// rate, channels and frames. The saved durations and peak lists are not copied.
void QvSound::CopySound(const QvSound& source) {
  m_wfsPath = source.m_wfsPath;
  m_fSampleRate = source.m_fSampleRate;
  m_nChannels = source.m_nChannels;
  m_nFrames = source.m_nFrames;
  m_ziCurrentSample = source.m_ziCurrentSample;
  m_fContentGap = source.m_fContentGap;
  Copy_pfFrames(source);
  m_panelHeader = source.m_panelHeader;
  m_vTrackHeaders = source.m_vTrackHeaders;
  m_vwszStringData = source.m_vwszStringData;
  for (int i = QV_ITEMBEAT_RELATIVE_TIME; i <= QV_ITEMBEAT_PAD_END; ++i)
    m_fBeat[i] = source.m_fBeat[i];
  // On assignment this also drops a song the receiving sound had of its own.
  m_spMidiData.reset();
}

// Since the buffer survives, a later Init would return at once and take nothing; call
// Delete_pfFrames first to load other samples. Until then the sample count is 0, so the value
// getters answer 0. The metadata texts are kept too.
void QvSound::Reset() {
  m_wfsPath.clear();
  m_bModified = false;
  m_fSampleRate = 0.0;
  m_nChannels = 0;
  m_nFrames = 0;
  m_ziCurrentSample = 0;
  m_fContentGap = 6.0f;
  m_spMidiData.reset();
  for (std::vector<float>& vf : m_avfPeaks) vf.clear();
  m_fSavedBeats = 0.0;
  m_fSavedMSecs = 0.0;
  m_bDownSampleBusy = false;
  m_fTrackedVolume = 0.5f;
  m_acTheme = kDefaultTheme;
  m_panelHeader = QvUITrackHeader(QV_TRACKTYPE_SOUND, L"Panels");
  // Only a list of exactly one header gets the default row; a list of another length stays as it
  // is.
  if (m_vTrackHeaders.size() == 1) {
    m_vTrackHeaders[0] = QvUITrackHeader(QV_TRACKTYPE_SOUND, L"Audio01");
    m_vTrackHeaders[0].m_nCount = 2;
  }
  // A new sound is the target of its kind; what is open for editing stays what the user opened
  // (see QvMidi's constructor).
  const QvScopeEditableTarget keep;
  Set_bTarget(true);
}

// ---- Sample buffer ------------------------------------------------------------------------------

bool QvSound::Init(const wchar_t* wszPath, double fSampleRate, unsigned nChannels, unsigned long nFrames,
                   const float* pfSamples, bool bZeroFill) {
  // Comes before the checks, so true does not mean that the arguments were taken or even valid.
  if (m_pfSamples) return true;
  // Widened before multiplying: 2 channels of 2,147,483,648 frames are 4,294,967,296 samples,
  // which would wrap to 0 in 32 bits and pass the limit.
  const std::uint64_t nSamples = std::uint64_t(nChannels) * std::uint64_t(nFrames);
  // The frame test is not covered by the sample limit: with 0 channels the product is 0 for any
  // frame count, yet m_nFrames holds only 32 bits. A stereo sound may have up to 134,217,728
  // frames. Zero and negative rates pass; Get_fDuration answers 0 for them.
  if (!std::isfinite(fSampleRate) || nFrames > 0xFFFFFFFFul || nSamples > m_nMaxSamples) return false;
  if (wszPath) m_wfsPath = QvSoundBoostPath(wszPath);
  m_fSampleRate = fSampleRate;
  m_nChannels = nChannels;
  m_nFrames = static_cast<unsigned>(nFrames);
  // An empty sound still gets one float, so its pointer is set and it counts as initialised.
  // Without pfSamples and bZeroFill the floats are indeterminate until the caller writes them.
  m_pfSamples.reset(new float[nSamples > 0 ? nSamples : 1]);
  // The caller's array must hold channels x frames floats; when it is given, bZeroFill has no
  // effect.
  if (pfSamples)
    std::memcpy(m_pfSamples.get(), pfSamples, nSamples * sizeof(float));
  else if (bZeroFill)
    std::fill(m_pfSamples.get(), m_pfSamples.get() + nSamples, 0.0f);
  m_acTheme = kDefaultTheme;
  return true;
}

void QvSound::Delete_pfFrames() { m_pfSamples.reset(); }

void QvSound::Copy_pfFrames(const QvSound& source) {
  // Init does nothing while a buffer exists, so the old one goes first. The source must therefore
  // be another sound.
  m_pfSamples.reset();
  // Here the sound ends without a buffer but keeps its own path, rate and counts.
  if (source.m_nFrames == 0 || !source.m_pfSamples) return;
  const std::wstring wszPath = QvSoundWideText(QvSoundStdPath(source.m_wfsPath));
  Init(wszPath.c_str(), source.m_fSampleRate, source.m_nChannels, source.m_nFrames, source.m_pfSamples.get(), false);
}

void QvSound::Set_fFramesAll(float /*fValue*/) {
  if (m_pfSamples) std::fill(m_pfSamples.get(), m_pfSamples.get() + Get_nSamples(), 0.0f);
}

bool QvSound::Get_bReachedTheEnd() const {
  const std::uint64_t nSamples = Get_nSamples();
  // Counts interleaved samples, not frames: 1000 stereo frames are 2000 samples, so the end is
  // reached from index 1232, and the margin is 384 frames. The first test also keeps the unsigned
  // subtraction from wrapping for short buffers.
  return nSamples <= kEndMargin || m_ziCurrentSample >= nSamples - kEndMargin;
}

// ---- Sample access ------------------------------------------------------------------------------

std::uint64_t QvSound::Get_ziAccessIndex_direct(unsigned long ziFrame, qvStereoSide eSide) const {
  if (ziFrame >= m_nFrames) return 0;
  // In a stereo sound frame 3 has its samples at 6 and 7. The 0 returned for a frame out of range
  // is also the valid index of the first sample.
  return std::uint64_t(ziFrame) * m_nChannels + (eSide != QV_STEREOSIDE_LEFT ? 1 : 0);
}

std::uint64_t QvSound::Get_ziAccessIndex_normalized(double x, qvStereoSide eSide) const {
  // Written as a negation so that NaN is turned away with the negative values.
  if (m_nFrames == 0 || !(x >= 0.0)) return 0;
  // Maps 0..1 onto the first to the last frame: with 1001 frames, 0.5 gives frame 500 and 1.0
  // gives frame 1000.
  const double f = std::trunc((double(m_nFrames) - 1.0) * x);
  // Has to precede the cast, because converting a double that the integer type cannot hold is
  // undefined.
  if (!(f < double(m_nFrames))) return 0;
  return Get_ziAccessIndex_direct(static_cast<unsigned long>(f), eSide);
}

std::uint64_t QvSound::Get_ziAccessIndex_timed(const QvTime& time, qvStereoSide eSide) {
  // One millisecond is taken off the duration so that the last whole millisecond meets the last
  // frame: in a sound of 1500 ms, 1499 gives 1.0.
  const double u = double(time.GetTotal_millisec()) / (Get_fDuration(QV_RULERUNIT_MSECS, Get_fSlideTempo()) - 1.0);
  // Also catches the NaN of 0 / 0, which time 0 gives in a sound of exactly 1 ms.
  if (!(u >= 0.0 && u <= 1.0)) return 0;
  return Get_ziAccessIndex_normalized(u, eSide);
}

namespace {
// A stereo side of a mono buffer would read the next frame's sample; the last one stays inside.
float ValueAt(const float* pf, std::uint64_t nSamples, std::uint64_t zi) { return pf && zi < nSamples ? pf[zi] : (pf && nSamples ? pf[0] : 0.0f); }
}  // namespace

float QvSound::Get_fValue_direct(unsigned long ziFrame, qvStereoSide eSide) const {
  return ValueAt(m_pfSamples.get(), Get_nSamples(), Get_ziAccessIndex_direct(ziFrame, eSide));
}

float QvSound::Get_fValue_normalized(double x, qvStereoSide eSide) const {
  return ValueAt(m_pfSamples.get(), Get_nSamples(), Get_ziAccessIndex_normalized(x, eSide));
}

float QvSound::Get_fValue_timed(const QvTime& time, qvStereoSide eSide) {
  return ValueAt(m_pfSamples.get(), Get_nSamples(), Get_ziAccessIndex_timed(time, eSide));
}

// ---- Durations and beats ------------------------------------------------------------------------

double QvSound::Get_fSlideTempo() {
  const boost::shared_ptr<QvSlide> spSlide = Get_spAssociatedSlide();
  if (!spSlide) return QV_BPM_DEFAULT;
  return double(QvItemHost::Get_spItemHost()->Get_nSlideTempo(spSlide));
}

double QvSound::Get_fDuration(qvRulerUnit eUnit, double fTempo) {
  if (eUnit == QV_RULERUNIT_BEATS)
    return QvMusicUtils::Get_fBeats_From_fMSecs(Get_fDuration(QV_RULERUNIT_MSECS, fTempo), fTempo);
  // Units other than beats and milliseconds give 0, and so does an item that is not audio unless
  // its class overrides this method.
  if (eUnit != QV_RULERUNIT_MSECS || Get_eItemType() != QV_ITEMTYPE_AUDIO) return 0.0;
  // Frames over the rate, not whole seconds: 66,150 frames at 44,100 Hz last 1500 ms.
  if (!(m_fSampleRate >= 1.0)) return 0.0;
  return double(m_nFrames) / m_fSampleRate * 1000.0;
}

void QvSound::Save_fOriginalDuration() {
  // Read once, so that both saved values belong to the same tempo.
  const double fTempo = Get_fOwnTempo();
  m_fSavedBeats = Get_fDuration(QV_RULERUNIT_BEATS, fTempo);
  m_fSavedMSecs = Get_fDuration(QV_RULERUNIT_MSECS, fTempo);
}

void QvSound::Update_fBeat_Duration() {
  const double fBeats = Get_fDuration(QV_RULERUNIT_BEATS, Get_fOwnTempo());
  Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, 0.0, true);
  Set_fBeat(QV_ITEMBEAT_TIME, 0.0, true);
  Set_fBeat(QV_ITEMBEAT_DURATION, fBeats, true);
}

float QvSound::Get_fPixelLength_beats(float a, double fTempo, float b) {
  // A beat is a * b / 4 pixels wide: a = 40 and b = 4 make 40 pixels, so 8 beats take 320.
  return static_cast<float>(double(b * 0.25f * a) * Get_fDuration(QV_RULERUNIT_BEATS, fTempo));
}

float QvSound::Get_fPixelLength_ms(float fScale) {
  // Scale 1 is 100 pixels per second: 1500 ms become 150 pixels.
  return static_cast<float>(Get_fDuration(QV_RULERUNIT_MSECS, Get_fSlideTempo()) / 1000.0 * double(fScale * 100.0f));
}

void QvSound::Set_ziCurrentFrame_FromTime(float fMSecs) {
  const double fTotal = Get_fDuration(QV_RULERUNIT_MSECS, Get_fSlideTempo());
  // The result is an interleaved sample index, not a frame: 750 ms into 66,150 stereo frames at
  // 44,100 Hz gives 66,150. It is not rounded to a frame's first channel.
  const double f = double(fMSecs) / fTotal * double(m_nFrames) * double(m_nChannels);
  // A duration of 0 makes the quotient infinite or NaN, which ends as 0. A time past the end is
  // not clamped to the buffer; Get_bReachedTheEnd then answers true.
  m_ziCurrentSample = std::isfinite(f) && f >= 0.0 && f < 4294967296.0 ? static_cast<unsigned>(f) : 0u;
}

// ---- Metadata -----------------------------------------------------------------------------------

std::wstring QvSound::Get_wszStringData(qvStringData eData) const {
  // A negative value turns into a large unsigned one, so the single size check covers both ends.
  const unsigned zi = static_cast<unsigned>(eData);
  return zi < m_vwszStringData.size() ? m_vwszStringData[zi] : std::wstring();
}

void QvSound::Set_wszStringData(qvStringData eData, const wchar_t* wszText) {
  const unsigned zi = static_cast<unsigned>(eData);
  if (zi >= m_vwszStringData.size()) return;
  // Null is stored as an empty text, since a std::wstring must not be assigned a null pointer.
  m_vwszStringData[zi] = wszText ? wszText : L"";
  Set_bModified(true);
}

bool QvSound::UpdateStringDatas() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spAssociatedMediaEntry();
  // Checked before the first text is set, so a refusal leaves the modified flag alone too.
  if (!spEntry) return false;
  const boost::shared_ptr<QvSoundHost> spHost = QvSoundHost::Get_spSoundHost();
  Set_wszStringData(QV_STRINGDATA_TITLE, spHost->Get_wszPreference(L"Advanced.AuthorName").c_str());
  Set_wszStringData(QV_STRINGDATA_COPYRIGHT, spHost->Get_wszPreference(L"Advanced.PublisherName").c_str());
  Set_wszStringData(QV_STRINGDATA_SOFTWARE, spHost->Get_wszAppVersion().c_str());
  Set_wszStringData(QV_STRINGDATA_ARTIST, spHost->Get_wszPreference(L"Advanced.ArtistName").c_str());
  Set_wszStringData(QV_STRINGDATA_COMMENT, (L"BPM=" + std::to_wstring(spHost->Get_nMediaEntryBpm(spEntry))).c_str());
  Set_wszStringData(QV_STRINGDATA_DATE, spHost->Get_wszMediaEntryModifiedDate(spEntry).c_str());
  return true;
}

// ---- MIDI data ----------------------------------------------------------------------------------

void QvSound::Set_spMidiData(const boost::shared_ptr<ZUZA::Song>& spSong) {
  // Stored before the hook runs, so OnMidiDataAttached can already read the new song. A null
  // pointer detaches the song without calling the hook.
  m_spMidiData = spSong;
  if (spSong) OnMidiDataAttached();
}

// ---- Names, state and preview -------------------------------------------------------------------

boost::filesystem::path QvSound::Get_wfsPath() {
  const boost::shared_ptr<QvItem> spEntry =
      QvItemHost::Get_spItemHost()->Get_spMediaEntryItem(Get_spAssociatedMediaEntry());
  // While an entry item is found, a path given to Set_wfsPath is stored but not returned.
  return spEntry ? spEntry->Get_wfsPath() : m_wfsPath;
}

// Follows the entry's path through Get_wfsPath and drops only the last extension: "take.01.wav"
// gives "take.01".
std::wstring QvSound::Get_wszName() { return QvSoundWideText(QvSoundStdPath(Get_wfsPath()).stem()); }

void QvSound::Set_bSelected(bool bSelected) {
  // Happens for either value, so deselecting a sound makes it the target as well.
  Set_bTarget(true);
  m_bSelected = bSelected;
}

void QvSound::Set_bModified(bool bModified) {
  // Returning on an equal value means that a run of edits, such as the six in UpdateStringDatas,
  // refreshes the title once at most.
  if (!m_bUseModifiedFlag || bModified == m_bModified) return;
  m_bModified = bModified;
  // 12: the window title shows the modified mark of the target.
  if (Get_bTarget()) QvSoundHost::Get_spSoundHost()->UpdateFloatingBoxes(QV_UIUPDATE_APPTITLE);
}

QvBBox* QvSound::Get_pbbox(qvItemBBox eKind) {
  const unsigned zi = static_cast<unsigned>(eKind);
  // The pointer leads into the sound's own array, so it must not be used after the sound is gone.
  return zi < m_abbox.size() ? &m_abbox[zi] : nullptr;
}

void QvSound::SetColorTheme(int eTheme) {
  if (eTheme == 0 || eTheme == 1) m_acTheme = kDefaultTheme;
  if (eTheme != 2) return;
  m_acTheme = kDefaultTheme;
  m_acTheme[0] = {{0.0, 0.0, 0.0}};
}

bool QvSound::GenPreview(boost::shared_ptr<QvGLUnit>& /*spUnit*/, boost::shared_ptr<QvGLTexture>& spTexture0,
                         boost::shared_ptr<QvGLTexture>& spTexture1, std::vector<bool>* /*pvbFlags*/) {
  if (!spTexture0) return false;
  const boost::shared_ptr<QvSoundHost> spHost = QvSoundHost::Get_spSoundHost();
  // Atlas 4 holds the media-audio icon, atlas 5 the media-MIDI one.
  boost::shared_ptr<QvGLTexture> spAtlas;
  double fXMin = 0.0, fYMin = 0.0;
  if (!spHost->Get_bUIAtlasRegion(Get_eItemType() == QV_ITEMTYPE_AUDIO ? 4 : 5, &spAtlas, &fXMin, &fYMin) || !spAtlas)
    return false;
  // The scratch of the icon copy is 256 x 256: a larger preview gets its first 256 x 256 pixels.
  const unsigned nW = std::min(spTexture0->Get_nNx(), 256u);
  const unsigned nH = std::min(spTexture0->Get_nNy(), 256u);
  // Turns the corner's fraction into a texel position plus 1: 0.25 of an atlas 1024 wide gives
  // 257. Clamping at 0 comes before the cast, as a negative double does not convert to unsigned.
  const unsigned ziCol = static_cast<unsigned>(std::max(0.0, std::trunc(fXMin * spAtlas->Get_nNx()))) + 1;
  const unsigned ziRow = static_cast<unsigned>(std::max(0.0, std::trunc(fYMin * spAtlas->Get_nNy()))) + 1;
  static const unsigned char s_aucOutside[4] = {0, 0, 0, 255};
  QvGLTexture::CopyPixels(*spAtlas, ziCol, ziRow, nW, nH, s_aucOutside, 255, *spTexture0);
  spTexture0->ReBind();
  // Comes last because the icon is made from the preview just painted; when this step answers
  // false, spTexture0 has already been changed.
  return spHost->GenPreview_ResizedIcon(spTexture0, spTexture1);
}

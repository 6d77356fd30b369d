// The audio item: recording into its buffer, its peak overview and drawing, its inspector page
// and the silent automatic-audio files.
//
// ---- Construction ----
// ---- Recording ----
// ---- Peak overview ----
// ---- Hit test and inspector ----
// ---- Automatic audio files ----
#include "sound/GSOUND_AUDIO.h"

#include <GL/gl.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"
#include "sound/GSOUND_SNDFILE.h"

// ---- Construction -------------------------------------------------------------------------------

QvAudio::QvAudio(const wchar_t* wszPath) : QvSound(QV_ITEMTYPE_AUDIO, wszPath), m_ziWritePosition(0) {
  // The target audio, not the item open for editing (see QvMidi's constructor).
  const QvScopeEditableTarget keep;
  Set_bTarget(true);
}

// Takes no lock itself: whoever copies a sound that may be recording must hold the source's
// m_kFramesMutex, as Get_spNewCopy does. The mutex is not copied; the new item gets its own.
QvAudio::QvAudio(const QvAudio& source) : QvSound(source), m_ziWritePosition(0) {}

QvAudio& QvAudio::operator=(const QvAudio& source) {
  // Must come before the lock: on self-assignment the line below would lock one non-recursive
  // mutex twice.
  if (this == &source) return *this;
  // Both mutexes are taken together with deadlock avoidance, so a = b on one thread and b = a on
  // another cannot block each other. The const_cast is there because locking changes the source's
  // mutex.
  std::scoped_lock lock(m_kFramesMutex, const_cast<QvAudio&>(source).m_kFramesMutex);
  // Only the base part is assigned; m_ziWritePosition keeps this item's own value.
  QvSound::operator=(source);
  return *this;
}

QvAudio::~QvAudio() { Set_bTarget(false); }

boost::shared_ptr<QvItem> QvAudio::Get_spNewCopy() {
  // Held across the whole copy, so AddFrames cannot change samples while they are being read.
  std::lock_guard<std::mutex> lock(m_kFramesMutex);
  boost::shared_ptr<QvItem> spCopy = Make<QvAudio>(*this);
  return spCopy;
}

bool QvAudio::Assign(boost::shared_ptr<QvItem> /*spItem*/) { return false; }

// ---- Recording ----------------------------------------------------------------------------------

void QvAudio::AddFrames(const double* pfSamples, std::size_t nSamples) {
  std::lock_guard<std::mutex> lock(m_kFramesMutex);
  float* pf = Get_pfFrames();
  // Without a buffer the block is dropped and the position stays where it was, unlike a block that
  // runs past the end.
  if (!pf) return;
  // The limit counts interleaved samples, not frames, and so does the write position. With 10 held
  // and the position at 8, a block of 4 fills indices 8 and 9 and leaves the position at 12. The
  // sum in the loop is made in 64 bits so that it cannot wrap below the limit.
  const std::uint64_t nHeld = Get_nSamples();
  for (std::size_t k = 0; k < nSamples; ++k)
    if (m_ziWritePosition + std::uint64_t(k) < nHeld) pf[m_ziWritePosition + k] = static_cast<float>(pfSamples[k]);
  m_ziWritePosition += static_cast<unsigned>(nSamples);
}

unsigned QvAudio::Get_ziWritePosition() {
  std::lock_guard<std::mutex> lock(m_kFramesMutex);
  return m_ziWritePosition;
}

void QvAudio::Set_ziWritePosition(unsigned zi) {
  std::lock_guard<std::mutex> lock(m_kFramesMutex);
  // No range check is needed here: AddFrames compares each index with the buffer's length before
  // it writes.
  m_ziWritePosition = zi;
}

// ---- Peak overview ------------------------------------------------------------------------------

bool QvAudio::UpdateDownSampleBuffer() {
  const double fPixels = QvSoundHost::Get_spSoundHost()->Get_fPixelsInOneSecond();
  // Written as negated comparisons so that a NaN scale or rate is refused too. This stands before
  // the lists are cleared, so a refusal keeps the old peaks.
  if (!(fPixels > 0.0) || !(Get_fSampleRate() >= 4.0)) return false;
  std::lock_guard<std::mutex> lock(m_kFramesMutex);
  m_bDownSampleBusy = true;
  for (std::vector<float>& vf : m_avfPeaks) vf.clear();
  // Whole frames per pixel, the fraction dropped: 44100 Hz at 100 pixels a second gives 441 frames
  // to a peak, so one second yields 100 peaks.
  const double fPerPixel = std::trunc(Get_fSampleRate() / fPixels);
  // A quotient of 2^32 or more becomes 0, which keeps the cast in range. A rate below the pixel
  // scale also truncates to 0. Either way the loop is skipped and the lists stay empty.
  const std::uint64_t n = fPerPixel >= 4294967296.0 ? 0 : static_cast<std::uint64_t>(fPerPixel);
  for (unsigned c = 0; c < Get_nChannels() && c < 2 && n > 0; ++c) {
    float fMax = -1000.0f;
    std::uint64_t nInGroup = 0;
    for (unsigned f = 0; f < Get_nFrames(); ++f) {
      fMax = std::max(fMax, Get_fValue_direct(f, static_cast<qvStereoSide>(c)));
      // Only a full group yields a peak: 1000 frames in groups of 441 give two, and the last 118
      // frames give none.
      if (++nInGroup < n) continue;
      m_avfPeaks[c].push_back(fMax);
      fMax = -1000.0f;
      nInGroup = 0;
    }
  }
  m_bDownSampleBusy = false;
  return true;
}

bool QvAudio::Draw_GL_DownSamples(boost::shared_ptr<QvRegion> spRegion, float x0, float y0, float x1, float y1,
                                  float /*f0*/, float /*f1*/, double* rgba) {
  double ftmin = 0.0, ftmax = 0.0;
  if (!QvSoundHost::Get_spSoundHost()->Get_bRegionWindow(spRegion, &ftmin, &ftmax)) return false;
  return Draw_GL_DownSamples_Window(ftmin, ftmax, x0, y0, x1, y1, rgba);
}

bool QvAudio::Draw_GL_DownSamples_Window(double ftmin, double ftmax, float x0, float y0, float x1, float y1,
                                         const double* rgba) {
  // True here means there is nothing more to do, not that something was drawn; the same goes for a
  // sound whose peak list stays empty.
  if (m_bDownSampleBusy) return true;
  if (!(ftmax - ftmin > 0.0)) return false;
  // Built on first use. UpdateDownSampleBuffer locks m_kFramesMutex, so this method must not be
  // called with that mutex held. A list that already exists is drawn as it is; new samples or a
  // new timeline scale show only after another update.
  if (m_avfPeaks[0].empty()) UpdateDownSampleBuffer();
  if (m_avfPeaks[0].empty()) return true;
  if (rgba) glColor4d(rgba[0], rgba[1], rgba[2], rgba[3]);
  const bool bStereo = Get_nChannels() == 2;
  for (unsigned c = 0; c < Get_nChannels() && c < 2; ++c) {
    const std::vector<float>& vf = m_avfPeaks[c];
    const double m = double(vf.size());
    // The window is a fraction of the sound; the indices stay inside the list whatever it says.
    const std::size_t j0 = static_cast<std::size_t>(std::clamp(std::trunc(m * ftmin), 0.0, m));
    // With 1000 peaks, a window of 0.25 to 0.5 selects indices 250 up to, but not including, 500.
    const std::size_t j1 = static_cast<std::size_t>(std::clamp(std::trunc(m * ftmax), 0.0, m));
    // An empty range is skipped, which also keeps the width below from dividing by zero.
    if (j0 >= j1) continue;
    const float w = (x1 - x0) / float(j1 - j0);
    // For a stereo box from 0 to 100, channel 0 is centred at 75 and channel 1 at 25, each with a
    // half-height of 22.5 for a peak of 1, so the two leave a gap between them. Mono is centred at
    // 50 and may fill the box.
    const float fCentre = bStereo ? y0 + (c == 0 ? 0.75f : 0.25f) * (y1 - y0) : y0 + (y1 - y0) / 2.0f;
    const float fScale = bStereo ? (y1 - y0) / 4.0f * 0.9f : (y1 - y0) / 2.0f;
    glBegin(GL_QUAD_STRIP);
    // Each peak emits a left and a right pair of vertices at one height, so the outline is
    // stepped; the quad joining two neighbours has no width.
    for (std::size_t j = j0; j < j1; ++j) {
      const float x = x0 + float(j - j0) * w;
      const float a = vf[j] * fScale;
      glVertex2f(x, fCentre - a);
      glVertex2f(x, fCentre + a);
      glVertex2f(x + w, fCentre - a);
      glVertex2f(x + w, fCentre + a);
    }
    glEnd();
  }
  return true;
}

// ---- Hit test and inspector ---------------------------------------------------------------------

bool QvAudio::OnHitBBox(float x, float y, qvMouseAction eAction) {
  if (eAction != qvMouseAction_LeftDown) return true;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  // The header panel goes first and ends the test when hit. Its m_ziLastHit is read only after it
  // has reported a hit.
  if (m_panelHeader.OnHitBBox(x, y, eAction)) {
    if (m_panelHeader.m_ziLastHit == 6) spHost->ExecuteCommand(L"create", L"songedit,+");
    if (m_panelHeader.m_ziLastHit == 7) spHost->ExecuteCommand(L"create", L"songedit,-");
    return true;
  }
  const boost::shared_ptr<QvSlide> spSlide = spHost->Get_spTargetSlide();
  for (std::size_t i = 0; i < m_vTrackHeaders.size(); ++i) {
    // A header's index doubles as its track number. Headers of rows that are off on the target
    // slide cannot be hit, and without a target slide none can.
    if (!spSlide || !spHost->Get_bSlideRowOn(spSlide, static_cast<qvSectionTrack>(i))) continue;
    if (m_vTrackHeaders[i].OnHitBBox(x, y, eAction)) return true;
  }
  return false;
}

void QvAudio::Draw_Screen_HitBBox() {
  if (QvBBox* pBox = Get_pbbox(QV_ITEMBBOX_HIT))
    pBox->Draw_GL(QV_GEODRAWMODE_WIREFRAME, false, false, QV_COLORINDEX_BLACK, false, false);
}

std::wstring QvAudio::Get_wszSizeText(std::uintmax_t nBytes) {
  wchar_t wsz[32];
  // 1048575 bytes still read "1023K", while 1048576 read "1.00MB". Below 1024 bytes the integer
  // division gives "0K".
  if (nBytes > 0xFFFFF)
    std::swprintf(wsz, 32, L"%3.2fMB", double(float(double(nBytes) / 1024.0 / 1024.0)));
  else
    std::swprintf(wsz, 32, L"%iK", static_cast<int>(nBytes / 1024));
  return wsz;
}

std::wstring QvAudio::Get_wszSizeText(const boost::filesystem::path& wfsPath) {
  // The error_code overloads report a missing or unreadable file without throwing, so it reads
  // "0".
  std::error_code ec;
  if (wfsPath.empty() || !std::filesystem::is_regular_file(QvSoundStdPath(wfsPath), ec)) return L"0";
  const std::uintmax_t nBytes = std::filesystem::file_size(QvSoundStdPath(wfsPath), ec);
  return ec ? std::wstring(L"0") : Get_wszSizeText(nBytes);
}

std::wstring QvAudio::Get_wszLengthText(double fMSecs) {
  wchar_t wsz[32];
  std::swprintf(wsz, 32, L"%2.1f secs", double(float(fMSecs) * 0.001f));
  return wsz;
}

namespace {
constexpr int kAudioPage = 0;  // "Main", the sound file's one page
// Positions of the value fields in the row table of BuildMainPage; each one's label sits one index
// before it. Reordering the table means changing these too.
enum : int { kAudioFile = 1, kRate = 3, kChannels = 5, kAudioSize = 7, kAudioLength = 9 };

void BuildMainPage(QvInspectorSheet& sheet, const wchar_t* wszSecondRow) {
  const qvInspectorRow kMain[] = {{L"File:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
                                  {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
                                  {wszSecondRow, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
                                  {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
                                  {nullptr, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 3},
                                  {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 2, 1, 3, 3},
                                  {L"Size:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 3, 0, 1, 3},
                                  {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 3, 1, 3, 3},
                                  {L"Length:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 4, 0, 1, 3},
                                  {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 4, 1, 3, 3}};
  // The count must match the number of rows in kMain.
  sheet.Add_spPage_FromRows(L"Main", kMain, 10);
}
}  // namespace

bool QvAudio::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return false;
  QvInspectorSheet& sheet = *spSheet;
  // The page is built once per sheet; later calls only refill its values. The third label is null
  // in the table, so it is set here, at index 4.
  if (sheet.m_nPages == 0) {
    BuildMainPage(sheet, L"Spl Rate:");
    sheet.SetInspectorPageEntry_wsz(kAudioPage, kChannels - 1, L"Channels:");
  }
  sheet.m_wszTitle = bMultiple ? L"Multiple Audios" : L"Audio";
  const boost::filesystem::path wfsPath = Get_wfsPath();
  sheet.SetInspectorPageEntry_wsz(kAudioPage, kAudioFile, QvSoundWideText(QvSoundStdPath(wfsPath).filename()).c_str());
  sheet.SetInspectorPageEntry_bFileName(kAudioPage, kAudioFile, true);
  wchar_t wsz[32];
  std::swprintf(wsz, 32, L"%2.1f kHz", Get_fSampleRate() / 1000.0);
  sheet.SetInspectorPageEntry_wsz(kAudioPage, kRate, wsz);
  const unsigned nChannels = Get_nChannels();
  const std::wstring wszChannels =
      nChannels == 1 ? L"1 (mono)" : nChannels == 2 ? L"2 (stereo)" : std::to_wstring(nChannels);
  sheet.SetInspectorPageEntry_wsz(kAudioPage, kChannels, wszChannels.c_str());
  sheet.SetInspectorPageEntry_wsz(kAudioPage, kAudioSize, Get_wszSizeText(wfsPath).c_str());
  sheet.SetInspectorPageEntry_wsz(kAudioPage, kAudioLength,
                                  Get_wszLengthText(Get_fDuration(QV_RULERUNIT_MSECS, QV_BPM_DEFAULT)).c_str());
  for (const int zi : {kRate, kChannels, kAudioSize, kAudioLength}) sheet.SetInspectorPageEntry_b(kAudioPage, zi, true);
  return true;
}

bool QvAudio::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int /*ziPage*/,
                                      boost::shared_ptr<QvInspectorEntry> /*spEntry*/, bool /*bRefill*/,
                                      bool /*bSpare*/, bool bFromPanel) {
  // Nothing typed in the panel is applied to the sound: the sheet is filled again from the current
  // values.
  if (bFromPanel && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

// ---- Automatic audio files ----------------------------------------------------------------------

bool QvAudio::Gen_ZeroFilled_AutoAudioFile(double fSampleRate, unsigned nChannels, double fSeconds,
                                           const wchar_t* wszPath) {
  if (!wszPath || !(fSampleRate >= 0.0) || !(fSeconds >= 0.0)) return false;
  // The rate is cut to whole hertz before multiplying: 44100 Hz for 10 seconds makes 441000
  // frames.
  const double fFrames = std::trunc(std::trunc(fSampleRate) * fSeconds);
  // Keeps the frame count within 32 bits, as unsigned long is no wider on some platforms; infinity
  // and NaN fail here as well.
  if (!(fFrames < 4294967296.0)) return false;
  // The sound written is no sound of the lesson: the one the input goes to stays so. The lesson's own
  // silence, written where the resources lack it, left the lesson with no sound for the input.
  QvId& idTarget = QvItem::m_systemInfo.m_idTargets[QV_TARGETID_AUDIO];
  const QvId idKept = idTarget;
  bool bWritten = false;
  {
    // Lives in its own block because both its constructor and its destructor change the audio
    // target; the kept id can be put back only after it is gone.
    QvAudio audio(nullptr);
    bWritten = audio.Init(nullptr, fSampleRate, nChannels, static_cast<unsigned long>(fFrames), nullptr, true) &&
               QvSndFile::Write(std::filesystem::path(QvUtf8::EncodeName(wszPath)), audio) == QV_SNDRESULT_OK;
  }
  idTarget = idKept;
  return bWritten;
}

namespace {

// Writes the silence under a name of this writer's own beside the file, then renames it over the
// file in one step: two programs started from one build both find the files missing from its
// resource folder and write them at once, and under the one temporary name of a plain safe write
// either could truncate the file the other was renaming into place, or read one half written.
void WriteAutoAudioInPlace(const std::filesystem::path& fsFile, double fSeconds) {
  static std::atomic<unsigned> s_nCount{0};
  static const unsigned s_nSeed = std::random_device{}();
  // The seed tells processes apart and the counter tells calls within one apart. The name keeps
  // its final extension, as in "kd_autoaudio_1_secs.123-1.wav", and stays in the same folder, so
  // the rename does not cross file systems.
  const std::filesystem::path fsOwn = std::filesystem::path(fsFile).replace_extension(
      "." + std::to_string(s_nSeed) + "-" + std::to_string(++s_nCount) + fsFile.extension().string());
  std::error_code ec;
  if (QvAudio::Gen_ZeroFilled_AutoAudioFile(44100.0, 1, fSeconds, QvSoundWideText(fsOwn).c_str()))
    std::filesystem::rename(fsOwn, fsFile, ec);
  // After a successful rename there is nothing left under this name; after a failed write or
  // rename this clears what remains.
  std::filesystem::remove(fsOwn, ec);
}

}  // namespace

bool QvAudio::Gen_AutoAudioFiles(const wchar_t* wszFolder) {
  std::wstring wszPath = wszFolder ? wszFolder : L"";
  // Only a null folder opens the panel. An empty string does not, and is refused further down.
  if (!wszFolder &&
      !QvOSDependent::Get_spOSDependent()->Get_wszOSPanelFileName(true, L"txt", nullptr, &wszPath, true, nullptr,
                                                                  nullptr, nullptr, false, nullptr))
    return false;
  const std::filesystem::path fsFolder(QvUtf8::EncodeName(wszPath));
  std::error_code ec;
  if (wszPath.empty() || !std::filesystem::is_directory(fsFolder, ec)) return false;
  WriteAutoAudioInPlace(fsFolder / "kd_autoaudio_1_secs.wav", 1.0);
  WriteAutoAudioInPlace(fsFolder / "kd_autoaudio_10_secs.wav", 10.0);
  // True says that the folder was found and both writes were tried; their outcome is not passed
  // on.
  return true;
}

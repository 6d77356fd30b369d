// The MIDI program item: values, copying, and the setters that mark it and its owner modified.
#include "music/GMUSIC_PROGRAM.h"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <cmath>

#include "music/GMUSIC_UTILS.h"

namespace {

template <class T>
void SetMarking(QvProgram& program, T& field, const T& value) {
  if (field == value) return;
  field = value;
  program.Set_bModified(true);
}

}  // namespace

QvProgram::QvProgram() : QvItem(QV_ITEMTYPE_PROGRAM) { Reset(); }

QvProgram::QvProgram(qvSectionTrack eSectionTrack, const wchar_t* wszDevice, int iBank, int iProgram,
                     bool bPercussion, bool bCombi)
    : QvProgram() {
  m_eSectionTrack = eSectionTrack;
  m_wszDevice = wszDevice ? wszDevice : L"";
  m_iBank = iBank;
  m_iProgram = iProgram;
  m_bPercussion = bPercussion;
  m_bCombi = bCombi;
}

QvProgram::QvProgram(const QvProgram& source) : QvItem(QV_ITEMTYPE_PROGRAM) {
  Reset();
  CopyValues(source);
}

QvProgram& QvProgram::operator=(const QvProgram& source) {
  if (this != &source) CopyValues(source);
  return *this;
}

void QvProgram::CopyValues(const QvProgram& source) {
  m_eSectionTrack = source.m_eSectionTrack;
  m_wszDevice = source.m_wszDevice;
  m_iBank = source.m_iBank;
  m_iProgram = source.m_iProgram;
  m_bPercussion = source.m_bPercussion;
  m_bCombi = source.m_bCombi;
  m_fGain = source.m_fGain;
  m_fPan = source.m_fPan;
  m_bRecording = source.m_bRecording;
  m_bSolo = source.m_bSolo;
  m_bProgramMuted = source.m_bProgramMuted;
}

void QvProgram::Reset() {
  m_eSectionTrack = QV_SECTIONTRACK_LYRICS;
  m_wszDevice = QvMusicUtils::Get_wszMidiNameDoc(QV_MIDINAMEDOC_GM);
  m_iBank = 0;
  m_iProgram = 0;
  m_bPercussion = false;
  m_bCombi = false;
  m_fGain = 0.5f;
  m_fPan = 0.5f;
  m_bRecording = false;
  m_bSolo = false;
  m_bProgramMuted = false;
  Init_fBeats();
}

boost::shared_ptr<QvItem> QvProgram::Get_spNewCopy() {
  const boost::shared_ptr<QvItem> spCopy = boost::make_shared<QvProgram>(*this);
  ColorMap_Register(spCopy);
  return spCopy;
}

bool QvProgram::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  if (const boost::shared_ptr<QvProgram> spProgram = boost::dynamic_pointer_cast<QvProgram>(spItem))
    *this = *spProgram;
  return true;
}

void QvProgram::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = m_wpParentItem.lock()) spParent->Set_bModified(true);
}

std::wstring QvProgram::Get_wszName() { return QvMusicUtils::Get_wszGMSound(Get_eGMSound()); }

void QvProgram::Set_wszDevice(const wchar_t* wszDevice) {
  SetMarking(*this, m_wszDevice, std::wstring(wszDevice ? wszDevice : L""));
}

bool QvProgram::Get_bGM() const { return QvMusicUtils::Get_ziMidiNameDoc(m_wszDevice) == 0; }

void QvProgram::Set_iBank(int iBank) { SetMarking(*this, m_iBank, iBank); }

void QvProgram::Set_iProgram(int iProgram) { SetMarking(*this, m_iProgram, iProgram); }

qvGMSound QvProgram::Get_eGMSound() const {
  if (m_iProgram < 0 || m_iProgram >= QV_GMSOUND_COUNT) return QV_GMSOUND_ACOUSTIC_PIANO;
  return static_cast<qvGMSound>(m_iProgram);
}

void QvProgram::Set_eGMSound(qvGMSound eSound) {
  const int iSound = static_cast<int>(eSound);
  if (iSound < 0 || iSound >= QV_GMSOUND_COUNT) return;
  Set_iProgram(iSound);
}

void QvProgram::Set_bPercussion(bool bPercussion) { SetMarking(*this, m_bPercussion, bPercussion); }

void QvProgram::Set_bCombi(bool bCombi) { SetMarking(*this, m_bCombi, bCombi); }

void QvProgram::Set_fGain(float fGain) {
  if (!std::isnan(fGain)) SetMarking(*this, m_fGain, std::clamp(fGain, 0.0f, 1.0f));
}

void QvProgram::Set_fPan(float fPan) {
  if (!std::isnan(fPan)) SetMarking(*this, m_fPan, std::clamp(fPan, 0.0f, 1.0f));
}

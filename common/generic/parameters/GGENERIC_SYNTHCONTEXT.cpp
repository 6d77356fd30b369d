#include "generic/parameters/GGENERIC_SYNTHCONTEXT.h"

#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"
#include "sound/GSOUND_IO.h"

// The tempo the synthesizer starts with.
unsigned QvSynthContext::s_nActiveBpm = 110;
unsigned QvSynthContext::s_nMeterNumerator = 4;
unsigned QvSynthContext::s_nMeterDenominator = 4;

void QvSynthContext::Reset() {
  s_nActiveBpm = 110;
  s_nMeterNumerator = 4;
  s_nMeterDenominator = 4;
}

bool QvSynthContext::OSSynth_Set_ziInstrumentOnActiveChannel(int ziInstrument) {
  if (ziInstrument < 0 || ziInstrument > 127) return false;
  QvSoundIO::Get_spSoundIO()->Midi_ProgramChange(ziInstrument, true);
  return true;
}

void QvSynthContext::OSSynth_Set_nActiveBpm_CONTEXT(unsigned nBpm) {
  s_nActiveBpm = nBpm;
  const boost::shared_ptr<QvItem> spEditable = QvLibrary::Get_spLibrary()->Get_spTargetEditableItem();
  const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spEditable);
  if (spSlide && spSlide->Get_nBpm() != nBpm) {
    spSlide->Set_nBpm(nBpm);
    spSlide->Set_bModified(true);
  }
}

void QvSynthContext::OSSynth_Set_nActiveMeter(unsigned nNumerator, unsigned nDenominator) {
  s_nMeterNumerator = nNumerator;
  s_nMeterDenominator = nDenominator;
}

qvTonic QvSynthContext::OSSynth_Get_eActiveKey() { return QvMusicUtils::Circle_ziIndex_to_eTonic(0); }

void QvSynthContext::OSSynth_Set_eActiveKeyMode(qvTonic eTonic, qvMode eMode, const boost::shared_ptr<QvItem>& spItem) {
  if (eTonic == 0 && eMode == 0) return;
  const boost::shared_ptr<QvSection> spSection = QvLibrary::Get_spTargetSection();
  if (!spSection || boost::static_pointer_cast<QvItem>(spSection) == spItem) return;
  spSection->Set_eKey(eTonic, false);
  spSection->Set_eMode(eMode, false);
}

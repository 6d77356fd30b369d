#include "zuza/Panic.h"

#include "zuza/Mutex.h"

namespace ZUZA {

namespace {

// The published reset messages, after their F0: GS reset for device n (byte 1) and XG System On
// for device number n (byte 1 is 0x10 + n).
const unsigned char kPanicGmOn[] = {0x7E, 0x7F, 0x09, 0x01};
const unsigned char kPanicGsReset[] = {0x41, 0x00, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41};
const unsigned char kPanicXgOn[] = {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00};

}  // namespace

std::unique_ptr<PlayableIterator> Panic::iterator(Clock c) { return std::make_unique<PanicIterator>(this, c); }

bool Panic::gsIDMask(int id) const {
  Impl::LockGuard lock;
  return id >= 0 && id < 32 && ((gsIDMask_ >> id) & 1u);
}

bool Panic::xgIDMask(int number) const {
  Impl::LockGuard lock;
  return number >= 0 && number < 16 && ((xgIDMask_ >> number) & 1u);
}

void Panic::set(bool& field, bool value, int what) {
  Impl::LockGuard lock;
  field = value;
  Notifier<PanicListener>::notify(&PanicListener::Panic_Altered, this, what);
}

void Panic::setGsIDMask(int id, bool b) {
  if (id < 0 || id > 31) return;
  Impl::LockGuard lock;
  if (b)
    gsIDMask_ |= 1u << id;
  else
    gsIDMask_ &= ~(1u << id);
  Notifier<PanicListener>::notify(&PanicListener::Panic_Altered, this, static_cast<int>(PanicListener::GsIDMaskChanged));
}

void Panic::setXgIDMask(int number, bool b) {
  if (number < 0 || number > 15) return;
  Impl::LockGuard lock;
  if (b)
    xgIDMask_ |= 1u << number;
  else
    xgIDMask_ &= ~(1u << number);
  Notifier<PanicListener>::notify(&PanicListener::Panic_Altered, this, static_cast<int>(PanicListener::XgIDMaskChanged));
}

void Panic::setPort(int p) {
  Impl::LockGuard lock;
  port_ = p;
  Notifier<PanicListener>::notify(&PanicListener::Panic_Altered, this, static_cast<int>(PanicListener::PortChanged));
}

PanicIterator::PanicIterator(Panic* p, Clock c) : panic_(p) { moveTo(c); }

void PanicIterator::moveTo(Clock c) {
  current_ = MidiEvent();
  if (panic_ && panic_->status() && c <= 0) {
    stage_ = 0;
    step_ = 0;
    index_ = 0;
    more_ = true;
    getNextEvent();
  } else {
    more_ = false;
  }
}

void PanicIterator::Notifier_Deleted(Panic*) {
  panic_ = nullptr;
  more_ = false;
  current_ = MidiEvent();
}

bool PanicIterator::stageOn(int stage) const {
  switch (stage) {
    case 1: return panic_->midiReset();
    case 2: return panic_->gmReset();
    case 3: return panic_->gsReset();
    case 4: return panic_->xgReset();
    case 5: return panic_->allNotesOff();
    case 6: return panic_->allNotesOffManually();
    case 7: return panic_->allModsOff();
    case 8: return panic_->allPitchOff();
    case 9: return panic_->allCtrlOff();
    case 10: return panic_->liftSustain();
    default: return false;
  }
}

void PanicIterator::emit(unsigned status, int channel, unsigned d1, unsigned d2) {
  current_ = MidiEvent(MidiCommand(status, channel, panic_->port(), d1, d2), 0);
}

bool PanicIterator::emitDeviceReset() {
  // Per device: its message (data bytes, then the end) and one empty event; a device left
  // out is one empty event.
  bool gs = stage_ == 3;
  int devices = gs ? 32 : 16;
  int length = gs ? 9 : 7;
  if (index_ >= devices) return false;
  bool on = gs ? panic_->gsIDMask(index_) : panic_->xgIDMask(index_);
  if (!on || step_ > length) {
    emitEmpty();
    ++index_;
    step_ = 0;
    return true;
  }
  if (step_ < length) {
    unsigned byte = gs ? kPanicGsReset[step_] : kPanicXgOn[step_];
    if (step_ == 1) byte = gs ? static_cast<unsigned>(index_) : 0x10u + static_cast<unsigned>(index_);
    ++step_;
    emit(MidiCommand_System, 0, byte, 0);
    return true;
  }
  ++step_;
  emit(MidiCommand_System, 7, 0, 0);
  return true;
}

bool PanicIterator::emitFromStage() {
  switch (stage_) {
    case 1:
      if (step_ == 0) {
        ++step_;
        emit(MidiCommand_System, 15, 0, 0);
        return true;
      }
      return false;
    case 2:
      if (step_ < 4) {
        emit(MidiCommand_System, 0, kPanicGmOn[step_++], 0);
        return true;
      }
      if (step_ == 4) {
        ++step_;
        emit(MidiCommand_System, 7, 0, 0);
        return true;
      }
      return false;
    case 3:
    case 4:
      return emitDeviceReset();
    case 6:
      if (index_ < 16) {
        emit(MidiCommand_NoteOff, index_, static_cast<unsigned>(step_), 0);
        if (++step_ == 128) {
          step_ = 0;
          ++index_;
        }
        return true;
      }
      return false;
    default:
      if (index_ < 16) {
        static const unsigned kControllers[11] = {0, 0, 0, 0, 0, 123, 0, 1, 0, 121, 64};
        if (stage_ == 8)
          emit(MidiCommand_PitchBend, index_, 0, 64);
        else
          emit(MidiCommand_ControlChange, index_, kControllers[stage_], 0);
        ++index_;
        return true;
      }
      return false;
  }
}

void PanicIterator::getNextEvent() {
  current_ = MidiEvent();
  if (!panic_) {
    more_ = false;
    return;
  }
  for (;;) {
    if (stage_ == 0) {
      stage_ = 1;
      step_ = index_ = 0;
    }
    if (stage_ > 10) {
      stage_ = 11;
      more_ = false;
      current_ = MidiEvent();
      return;
    }
    if (!stageOn(stage_)) {
      ++stage_;
      step_ = index_ = 0;
      continue;
    }
    if (emitFromStage()) return;
    ++stage_;
    step_ = index_ = 0;
  }
}

}  // namespace ZUZA

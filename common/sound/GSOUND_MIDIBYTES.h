// The MIDI bytes both the device output and the live synthesizer build messages from: channel
// status bytes (the channel goes in the low four bits) and the bank-select controller numbers.
#pragma once

constexpr unsigned char kNoteOff = 0x80;
constexpr unsigned char kNoteOn = 0x90;
constexpr unsigned char kControlChange = 0xB0;
constexpr unsigned char kProgramChange = 0xC0;
constexpr unsigned char kBankSelectMsb = 0;
constexpr unsigned char kBankSelectLsb = 32;

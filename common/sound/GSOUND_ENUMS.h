// The enums of the sound items. They live here, the lowest layer that uses them; the generic
// vocabulary names them (QvGenericUtils::Get_wszStringData).
#pragma once

// The text metadata slots of a sound.
enum qvStringData : int {
  QV_STRINGDATA_TITLE = 0,
  QV_STRINGDATA_COPYRIGHT,
  QV_STRINGDATA_SOFTWARE,
  QV_STRINGDATA_ARTIST,
  QV_STRINGDATA_COMMENT,
  QV_STRINGDATA_DATE,
  QV_STRINGDATA_COUNT
};

// A lane of the MIDI editor: one per MIDI channel.
enum qvMidiTrack : int { QV_MIDITRACK_01 = 0, QV_MIDITRACK_10 = 9, QV_MIDITRACK_COUNT = 16 };

// The fields of a MIDI event item, in their text order.
enum qvMidiEventParam : int {
  QV_MIDIEVENTPARAM_INDEX = 0,
  QV_MIDIEVENTPARAM_TIME,
  QV_MIDIEVENTPARAM_OFFTIME,
  QV_MIDIEVENTPARAM_STATUS,
  QV_MIDIEVENTPARAM_OFFSTATUS,
  QV_MIDIEVENTPARAM_DATA1,
  QV_MIDIEVENTPARAM_DATA2,
  QV_MIDIEVENTPARAM_CHANNEL,
  QV_MIDIEVENTPARAM_PORT,
  QV_MIDIEVENTPARAM_COUNT
};

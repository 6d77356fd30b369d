// QvTurntable, the spinner of the 3D instrument: this form holds its table of turn steps, the
// choices of the preference "View.TurnStep"; turning items arrives with the bars and animators.
#pragma once

#include <string>

// The index stored in "View.TurnStep".
enum qvTurnStep : int {
  QV_TURNSTEP_1 = 0,
  QV_TURNSTEP_2,
  QV_TURNSTEP_3,
  QV_TURNSTEP_4,
  QV_TURNSTEP_5,
  QV_TURNSTEP_10,
  QV_TURNSTEP_15,
  QV_TURNSTEP_20,
  QV_TURNSTEP_30,
  QV_TURNSTEP_40,
  QV_TURNSTEP_60,
  QV_TURNSTEP_90,
  QV_TURNSTEP_COUNT
};

class QvTurntable {
public:
  // Degrees added per tick; a step outside the table (a stored index is not checked when it is
  // read) turns by the 10 degrees a stopped turntable starts with.
  static float Get_fTurnStep(qvTurnStep eStep);
  // "10 Degrees"; empty outside the table.
  static std::wstring Get_wszTurnStep(qvTurnStep eStep);
};

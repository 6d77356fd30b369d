// The turntable's table of turn steps.
#include "generic/GGENERIC_TURNTABLE.h"

namespace {

// Every step divides 360, so a turning item always comes back to 0 exactly.
constexpr int s_anTurnSteps[QV_TURNSTEP_COUNT] = {1, 2, 3, 4, 5, 10, 15, 20, 30, 40, 60, 90};

bool Get_bInTable(qvTurnStep eStep) { return eStep >= 0 && eStep < QV_TURNSTEP_COUNT; }

}  // namespace

float QvTurntable::Get_fTurnStep(qvTurnStep eStep) {
  return Get_bInTable(eStep) ? static_cast<float>(s_anTurnSteps[eStep]) : 10.0f;
}

std::wstring QvTurntable::Get_wszTurnStep(qvTurnStep eStep) {
  return Get_bInTable(eStep) ? std::to_wstring(s_anTurnSteps[eStep]) + L" Degrees" : std::wstring();
}

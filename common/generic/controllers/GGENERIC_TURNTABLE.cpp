// The turntable's table of turn steps.
#include "generic/controllers/GGENERIC_TURNTABLE.h"

#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"

#include <cmath>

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

boost::shared_ptr<QvTurntable> QvTurntable::Get_spTurntable() {
  static const boost::shared_ptr<QvTurntable> s_spTurntable(new QvTurntable());
  return s_spTurntable;
}

void QvTurntable::Start(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return;
  m_spItem = spItem;
  m_fAngle = 0.0f;
  const int iStep = QvControllerPreferences::Get_spControllerPreferences()->Get_iParameter(L"View.TurnStep");
  m_fStep = Get_fTurnStep(static_cast<qvTurnStep>(iStep));
  m_bRunning = true;
}

void QvTurntable::Stop() {
  m_bRunning = false;
  m_spItem.reset();
}

void QvTurntable::Tick() {
  if (!m_bRunning) return;
  m_fAngle = std::fmod(m_fAngle + m_fStep, 360.0f);
}

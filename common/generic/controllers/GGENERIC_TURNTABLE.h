// QvTurntable, the spinner of the 3D instrument: its table of turn steps (the choices of the
// preference "View.TurnStep") and the one turntable that turns an item step by step. This form
// keeps the item and its angle; drawing the turn arrives with the bars and animators. Main thread.
#pragma once

#include <boost/shared_ptr.hpp>

#include <string>

class QvItem;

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

  // The singleton, stopped.
  static boost::shared_ptr<QvTurntable> Get_spTurntable();
  // Starts turning the item from 0 degrees by the preferred step per tick; an empty item is not turned.
  void Start(const boost::shared_ptr<QvItem>& spItem);
  void Stop();
  bool Get_bRunning() const { return m_bRunning; }
  const boost::shared_ptr<QvItem>& Get_spItem() const { return m_spItem; }
  // One step while turning; the angle stays within [0, 360).
  void Tick();
  float Get_fAngle() const { return m_fAngle; }

private:
  bool m_bRunning = false;
  float m_fAngle = 0.0f;
  float m_fStep = 10.0f;
  boost::shared_ptr<QvItem> m_spItem;
};

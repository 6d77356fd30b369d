// QvTurntable, the spinner of the 3D instrument: its table of turn steps (the choices of the
// preference "View.TurnStep") and the one turntable that turns a scene, camera or slide cell step
// by step about the centre of the item's box. The scene's drawing asks for the turn through the item
// host (the library answers from here). Main thread: the animation timer, commands and drawing.
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

class QvBBox;
class QvItem;
class QvMatrix4f;

// What the turntable turns.
enum qvTurntable : int {
  QV_TURNTABLE_NOTHING = 0,
  QV_TURNTABLE_GEOMETRY,
  QV_TURNTABLE_CAMERA,
  QV_TURNTABLE_SLIDECELL
};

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

class QvTurntable : public boost::enable_shared_from_this<QvTurntable> {
public:
  // Degrees added per tick; a step outside the table (a stored index is not checked when it is
  // read) turns by the 10 degrees a stopped turntable starts with.
  static float Get_fTurnStep(qvTurnStep eStep);
  // "10 Degrees"; empty outside the table.
  static std::wstring Get_wszTurnStep(qvTurnStep eStep);
  // The step index stored in "View.TurnStep", clamped to the table: the preference allows one
  // index past it.
  static qvTurnStep Get_eStoredTurnStep();

  // The singleton, stopped.
  static boost::shared_ptr<QvTurntable> Get_spTurntable();
  boost::shared_ptr<QvTurntable> Get_spThisTurntable() { return shared_from_this(); }
  QvTurntable() { Reset(); }
  QvTurntable(const QvTurntable& source);
  QvTurntable& operator=(const QvTurntable& source);

  // Starts turning a 3D scene, camera or slide cell from 0 degrees by the preferred step per
  // tick: a keyboard scene about y, everything else about x. Any other item (or none) leaves the
  // turntable stopped.
  void Start(const boost::shared_ptr<QvItem>& spItem);
  // Puts the item back unturned and asks for a redraw; nothing while nothing turns.
  void Stop();
  bool Get_bRunning() const { return m_bRunning; }
  const boost::shared_ptr<QvItem>& Get_spItem() const { return m_spItem; }
  // One step while turning: the angle comes back to exactly 0 at a full turn.
  void Step();
  void Tick() { Step(); }
  float Get_fAngle() const { return m_fAngle; }
  int Get_eAxis() const { return m_eAxis; }
  qvTurntable Get_eTurntable() const;
  // The angle written into the current axis's output; the others stay.
  void Get_vRotation(double* px, double* py, double* pz) const;
  // The turn about the box's centre c, T(c) R T(-c); false (nothing written) while nothing turns.
  bool Get_bBBoxCenterRotation(const QvBBox& box, QvMatrix4f* pm) const;
  // Multiplies the current GL matrix by that turn (the scene's drawing, with its overall box).
  void Apply_BBoxCenterRotation(const QvBBox* pBox) const;
  void Reset();

private:
  bool m_bRunning = false;
  boost::shared_ptr<QvItem> m_spItem;
  int m_eAxis = 0;
  float m_fAngle = 0.0f;
  float m_fStep = 10.0f;
};

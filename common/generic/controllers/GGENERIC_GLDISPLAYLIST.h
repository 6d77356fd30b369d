// QvGLDisplayList: the holder of one cached drawing of a HUD (the instrument billboard, the
// computer-keyboard display) with the flag that says it must be drawn again. This least form keeps
// the flag and the GL list's name, which it lets go with the context current. Main thread only.
// GGENERIC_GLDISPLAYLIST.cpp implements it.
#pragma once

class QvGLDisplayList {
public:
  QvGLDisplayList() = default;
  QvGLDisplayList(const QvGLDisplayList&) = delete;
  QvGLDisplayList& operator=(const QvGLDisplayList&) = delete;
  ~QvGLDisplayList();

  bool Get_bModified() const { return m_bModified; }
  void Set_bModified(bool bModified) { m_bModified = bModified; }
  // The GL list's name, 0 while none was made.
  unsigned Get_nList() const { return m_nList; }
  void Set_nList(unsigned nList) { m_nList = nList; }
  // Lets the list go (a current context is required) and marks the drawing for drawing again.
  void Release();

private:
  bool m_bModified = true;
  unsigned m_nList = 0;
};

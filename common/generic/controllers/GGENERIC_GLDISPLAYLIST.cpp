#include "generic/controllers/GGENERIC_GLDISPLAYLIST.h"

#include <GL/gl.h>

// A list left at the process's end has lost its context already: its name is only forgotten.
QvGLDisplayList::~QvGLDisplayList() = default;

void QvGLDisplayList::Release() {
  if (m_nList != 0) glDeleteLists(m_nList, 1);
  m_nList = 0;
  m_bModified = true;
}

// The lyric row's rhyme cell on the timeline: the line's rhyme-scheme colour as a square, or a
// hatched grey square for an instrumental line.
#include "generic/slide/GGENERIC_SLIDE.h"

#include <GL/gl.h>

#include <algorithm>

#include "geometry/QvGLTexture.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_CHORD_CELLS.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_VOXLINE.h"

namespace {
// The lyric row the rhymes belong to, directly or through their line.
boost::shared_ptr<QvVoxLine> RowOf(QvRhymes& rhymes) {
  if (const boost::shared_ptr<QvVoxLine> spRow = rhymes.Get_spParentVoxLine()) return spRow;
  const boost::shared_ptr<QvTextLine> spLine = rhymes.Get_spParentTextLine();
  return spLine ? spLine->Get_spParentVoxLine() : boost::shared_ptr<QvVoxLine>();
}
}  // namespace

void QvSlide::Draw_GL_CELL_RHYMES(const boost::shared_ptr<QvRhymes>& spRhymes, float x1, float y1, float x2, float y2,
                                  float mx, float my) {
  if (!spRhymes) return;
  const float rx1 = x1 + mx, ry1 = y1 + my, rx2 = x2 - mx, ry2 = y2 - my;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  // The squares are drawn half transparent over the cell.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (spRhymes->m_bSelected || spRhymes->Get_bParentSelected())
    QvUniDrawer::DrawBlueSelectBar_GL(QvChordCellsHost::Get_spHost()->Get_eFloatingBoxWork(), rx1, ry1, rx2, ry2, 1.0f,
                                      QV_ITEMTYPE_RHYMES, false, false);
  QvGLTexture::DrawPreviewRectangle(rx1, ry1, rx2, ry2);

  const float fSide = std::min(x2 - x1 - 6.0f * mx, y2 - y1 - 6.0f * my);
  if (fSide > 0.0f) {
    const float cx = (x1 + x2) / 2.0f, cy = (y1 + y2) / 2.0f, h = fSide / 2.0f;
    const boost::shared_ptr<QvVoxLine> spRow = RowOf(*spRhymes);
    if (spRow && spRow->Get_bInstrumentalLine()) {
      QvUniDrawer::DrawPatternRect(cx - h, cy - h, cx + h, cy + h, 0.35f, 0.35f, 0.35f, 1.0f);
    } else {
      double rgb[3] = {0.0, 0.0, 0.0};
      spRhymes->Get_cSchemeColor(rgb);
      QvUniDrawer::SolidQuad(cx - h - 1.0f, cy - h - 1.0f, cx + h + 1.0f, cy + h + 1.0f, 1.0f, 1.0f, 1.0f, 0.5f);
      QvUniDrawer::SolidQuad(cx - h, cy - h, cx + h, cy + h, static_cast<float>(rgb[0]), static_cast<float>(rgb[1]),
                             static_cast<float>(rgb[2]), 0.5f);
    }
  }
  glPopAttrib();
}

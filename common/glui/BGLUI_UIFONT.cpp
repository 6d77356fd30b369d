// The widget font handle and the string list.
#include "glui/BGLUI_UIFONT.h"

#include <GL/gl.h>

#include <cstring>
#include <mutex>

#include "basics/QvUtf8.h"
#include "geometry/GSITEM.h"
#include "geometry/QvGLFont.h"
#include "glui/BGLUI_UIFONTMANAGER.h"

namespace {
// Measuring and drawing share this size, so measured widths fit the drawn text; m_fPointSize
// reaches only the glyph set's call that places the raster position.
constexpr float kUITextSize = 11.0f;
}

QvUIFont::QvUIFont() : m_pFont(fntGetBitmapFont(0)), m_fPointSize(13.0f), m_fSlant(0.0f) {}

float QvUIFont::GetFloatStringWidth(const char* szText) const {
  if (!szText) return 0.0f;
  // An empty but non-null text measures 1, not 0, because the manager answers 1 for it.
  return QvUIFontManager::Get_spUIFontManager()->Get_fStringWidth(QvUtf8::Decode(szText).c_str(), kUITextSize);
}

int QvUIFont::GetStringHeight(const char* szText) const {
  if (!szText) return 0;
  return static_cast<int>(
      QvUIFontManager::Get_spUIFontManager()->Get_fStringHeight(QvUtf8::Decode(szText).c_str(), kUITextSize));
}

int QvUIFont::GetStringDescender() const {
  // The cast drops the fraction toward zero, so a descender of -2.6 becomes -2.
  return static_cast<int>(QvUIFontManager::Get_spUIFontManager()->Get_fDescender(kUITextSize));
}

void QvUIFont::drawString(const char* szText, int x, int y) const {
  const boost::shared_ptr<QvUIFontManager> spManager = QvUIFontManager::Get_spUIFontManager();
  std::lock_guard<std::mutex> lock(spManager->m_mutex);
  ++QvItem::m_nMutexCount;
  const bool bPixmap = spManager->Get_pPixmapFont(kUITextSize) != nullptr;
  // Leaving before the push keeps the GL attribute stack balanced; the lock guard still releases
  // the mutex.
  if (!szText || !m_pFont) return;
  // This group holds the alpha test and blend settings changed below, so the pop restores them.
  glPushAttrib(GL_COLOR_BUFFER_BIT);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.1f);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  m_pFont->Begin();
  if (bPixmap) {
    // The glyph set's empty string sets the raster position to (x, y, 0) and draws nothing.
    float afPos[3] = {static_cast<float>(x), static_cast<float>(y), 0.0f};
    m_pFont->Puts(afPos, m_fPointSize, m_fSlant, "", nullptr);
    spManager->RenderPixmap_AtRasterPos(QvUtf8::Decode(szText).c_str(), kUITextSize);
  }
  m_pFont->End();
  glPopAttrib();
  // Texturing is outside the pushed group, so it stays off for the caller.
  glDisable(GL_TEXTURE_2D);
}

void QvUICharList::Set(const std::string& szText) {
  DestroyEntries();
  int n = 0;
  for (const char c : szText) n += c == '#';
  // The parentheses zero the array, which makes the extra last slot the terminating null.
  m_ppszEntries = new char*[static_cast<std::size_t>(n) + 1]();
  std::size_t iStart = 0;
  for (int i = 0; i < n; ++i) {
    // A '#' is always found, since n counted them; "a##b#" gives "a", an empty entry and "b".
    const std::size_t iEnd = szText.find('#', iStart);
    const std::string sz = szText.substr(iStart, iEnd - iStart);
    m_ppszEntries[i] = new char[sz.size() + 1];
    std::memcpy(m_ppszEntries[i], sz.c_str(), sz.size() + 1);
    iStart = iEnd + 1;
  }
  m_nCount = n;
}

void QvUICharList::Set(const std::string* pszStrings, int n) {
  DestroyEntries();
  // A negative count acts as 0: pszStrings is not read and the list holds just its null
  // terminator.
  if (n < 0) n = 0;
  m_ppszEntries = new char*[static_cast<std::size_t>(n) + 1]();
  for (int i = 0; i < n; ++i) {
    const std::string& sz = pszStrings[i];
    m_ppszEntries[i] = new char[sz.size() + 1];
    std::memcpy(m_ppszEntries[i], sz.c_str(), sz.size() + 1);
  }
  m_nCount = n;
}

// Frees the strings before their array, so pointers taken from Get_ppszEntries die here and at
// each Set; clearing both fields makes a repeated call harmless.
void QvUICharList::DestroyEntries() {
  if (m_ppszEntries) {
    for (int i = 0; i < m_nCount; ++i) delete[] m_ppszEntries[i];
    delete[] m_ppszEntries;
  }
  m_ppszEntries = nullptr;
  m_nCount = 0;
}

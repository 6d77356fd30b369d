// QvSongSheet: builds a slide's song sheet, the text elements of its script, from the slide's song
// structure, and composes the sheet's two plain texts (Technical and Normal). The plain text of a
// slide is what its text export writes and what a mailed song carries. Implemented in
// GGENERIC_SLIDE_SONGSHEET.cpp.
#pragma once

#include <string>
#include <vector>

#include "generic/base/GGENERIC_ENUMS_CELLS.h"

class QvItem;
class QvSlide;
class QvTextCell;
class QvTextElement;
class QvTextScript;
namespace boost {
template <class T>
class shared_ptr;
}

class QvSongSheet {
public:
  // Rebuilds the script's element list from its parent slide; false without one.
  static bool Slide_To_TextElements(QvTextScript& script, bool bHeader);
  // Composes both texts, records every range, and gives the text of the filter. With bPlain a kind
  // whose style spaces lines wider gets an empty line before it.
  static std::wstring Get_wszTotalTextElements(QvTextScript& script, qvTextFilter eFilter, bool bPlain);
  // The slide's plain text under its script's filter, header included; false without a target
  // slide (wszOut untouched) or a parent slide. The list is left built without the header.
  static bool Get_wszPlainText_FromSlide(QvTextScript& script, std::wstring& wszOut);
  // What lies under the character range [location, location + length] of the script's own text
  // (its filter's ranges): the shown elements whose range it touches and their cells that it
  // touches are appended (an empty element offers its first cell), the first of each made the
  // target and its index kept in the cursors, and the first cell's source selected. True when an
  // element was hit.
  static bool Get_spElementInRange(QvTextScript& script, unsigned uLocation, unsigned uLength,
                                   std::vector<boost::shared_ptr<QvTextElement>>& vspElements,
                                   std::vector<boost::shared_ptr<QvTextCell>>& vspCells);
  // The list index of the element, and the cell's index in it, first found by the last lookup.
  static int m_ziCursorElement;
  static int m_ziCursorCell;
  // The script's pool entry as an element or a cell; empty past the pool (or for a negative index).
  // They sit here, beside the pools' makers, because the script's own layer knows neither class.
  static boost::shared_ptr<QvTextElement> Pool_Get_spTextElement(const QvTextScript& script, int zi);
  static boost::shared_ptr<QvTextCell> Pool_Get_spTextCell(const QvTextScript& script, int zi);
  static boost::shared_ptr<QvTextElement> Pool_NewTextElement(QvTextScript& script, qvTextElement eElement);
  static boost::shared_ptr<QvTextCell> Pool_NewTextCell(QvTextScript& script,
                                                        const boost::shared_ptr<QvTextElement>& spElement,
                                                        qvTextElement eElement, unsigned zi,
                                                        const boost::shared_ptr<QvItem>& spSource);
};

// Encoded item ids: "token|position", naming an item by its kind (notes and note groups also by
// their staff) and its index in the container that holds it, so that a clone's reference survives
// the renumbering of ids. QvItem::Get_wszItemEncodedId and QvItem::Decode_wszItemEncodedId are
// built on these; the kinds that override the encoding use them too.
#pragma once

#include "geometry/GSITEM_ENUMS.h"
#include "geometry/GSITEM_TYPES.h"

#include <string>

class QvItemEncodedId {
public:
  // The token of a kind: by staff for notes and note groups, the kind's word for the notation
  // kinds, "error" for every other kind and for a note or note group on a staff outside 0 to 6.
  static std::wstring Get_wszToken(qvItemType eType, qvStaff eStaff);
  // The token, "|" and the decimal position.
  static std::wstring Get_wszEncodedId(qvItemType eType, qvStaff eStaff, int ziPosition);
  // Reads "token|position". False, with the outputs untouched, unless there are exactly two
  // non-empty parts, the token names an item kind and the position is plain decimal digits that
  // fit an int. A token of the staff tables gives its staff; any other kind word gives staff 0.
  static bool Decode(const std::wstring& wszText, qvItemType& eType, qvStaff& eStaff, unsigned& uiPosition);
};

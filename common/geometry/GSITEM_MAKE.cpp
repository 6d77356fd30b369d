// The id rule of QvItem's helpers; the templates of the maker are in the header.
#include "geometry/GSITEM_MAKE.h"

#include "basics/GGENERIC_UTILS_PARSER.h"

#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>

bool QvItem::Set_uuid_FromText(boost::uuids::uuid& uuid, const std::wstring& wszText) {
  boost::uuids::uuid uuidRead = uuid;
  if (!QvGenericUtilsParser::Get_bUuid(wszText, &uuidRead)) return false;
  if (uuidRead == uuid) return true;
  uuid = uuidRead;
  Set_bModified(true);
  return true;
}

std::wstring QvItem::Get_wszUuidText(const boost::uuids::uuid& uuid) { return boost::uuids::to_wstring(uuid); }

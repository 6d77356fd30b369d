// The animation stepping record that the item base keeps for the whole process. Its time fields
// and stepping operations arrive with the time values of this layer; the item base only needs the
// one default-constructed instance.
#pragma once

class QvAnimInfo {
public:
  QvAnimInfo() = default;
};

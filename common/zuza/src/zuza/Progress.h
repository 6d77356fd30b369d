// Progress of file import, export and loading; callers may pass none.
#pragma once

namespace ZUZA {

// Where a long load or save reports how far it has come.
class Progress {
 public:
  virtual ~Progress() = default;
  virtual void setRange(int minimum, int maximum) = 0;
  virtual void reportPosition(int position) = 0;
};

}  // namespace ZUZA

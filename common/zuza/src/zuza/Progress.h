// Progress of file import, export and loading; callers may pass none.
#pragma once

namespace ZUZA {

class Progress {
 public:
  virtual ~Progress() = default;
  virtual void setRange(int minimum, int maximum) = 0;
  virtual void reportPosition(int position) = 0;
};

}  // namespace ZUZA

// What the generic vocabulary asks of the document and the layers above it: the kind of an image
// object, the tempo of the current editing context and the program's animator. The library
// installs its own host (QvLibraryGenericHost); the default host gives harmless answers.
#pragma once

#include <boost/shared_ptr.hpp>

#include <string>

class QvItem;
enum qvImage : int;
enum qvFloatingBox : int;

class QvGenericHost {
public:
  virtual ~QvGenericHost() = default;

  // The kind of an image item when it is an image object; false (nothing written) otherwise. The
  // default knows no image objects.
  virtual bool Get_eImageKind(const boost::shared_ptr<QvItem>& /*spItem*/, qvImage& /*eImage*/) { return false; }
  // The tempo of the current editing context in beats per minute (the OS adaptor's active tempo);
  // the default is the tempo the synthesizer starts with.
  virtual unsigned Get_nActiveBpm_CONTEXT() { return 110; }
  // Starts the animator's single animation of *pfValue towards fTarget in nSteps ticks, in the name
  // of a floating box, replacing any running one; returns the step count. The default animates
  // nothing.
  virtual int Animate(qvFloatingBox /*eBox*/, float* /*pfValue*/, float /*fTarget*/, int nSteps, bool* /*pbDone*/,
                      bool /*bDoneValue*/, const boost::shared_ptr<QvItem>& /*spItem*/) {
    return nSteps;
  }

  // The display name of a box kind, which is its row's title in the widget layer's table of
  // kinds; the default knows no boxes and names none.
  virtual std::wstring Get_wszFloatingBox(qvFloatingBox /*eBox*/) { return std::wstring(); }

  // The installed host, never null.
  static boost::shared_ptr<QvGenericHost> Get_spGenericHost();
  // An empty pointer restores the default host.
  static void Set_spGenericHost(const boost::shared_ptr<QvGenericHost>& spHost);
};

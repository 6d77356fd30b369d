// The services of the document layers that the item base calls: the library's slides, the slide
// count-off and connectors. The item base sees those classes only by name, so the library installs
// a host that answers for them; until it does, the default host answers "none" everywhere.
#pragma once

#include <boost/shared_ptr.hpp>

class QvItem;
class QvSlide;
class QvMediaEntry;
class QvConnector;

class QvItemHost {
public:
  virtual ~QvItemHost() = default;

  // The library's current target slide; empty without one.
  virtual boost::shared_ptr<QvSlide> Get_spTargetSlide() { return {}; }
  // The slide the library is building right now; empty when none is being built.
  virtual boost::shared_ptr<QvSlide> Get_spSlideBeingCreated() { return {}; }
  // Count-off of a slide in beats, for MIDI usage 0.
  virtual double Get_fBeatsCountoff(const boost::shared_ptr<QvSlide>& /*spSlide*/) { return 0.0; }
  // Whether a connector is active (it links its ends only then).
  virtual bool Get_bConnectorActive(const boost::shared_ptr<QvConnector>& /*spConnector*/) { return false; }

  // Conversions between the item base and the classes it knows only by name; each gives empty when
  // the pointer is empty or is not of that class.
  virtual boost::shared_ptr<QvSlide> Get_spItemSlide(const boost::shared_ptr<QvItem>& /*spItem*/) { return {}; }
  virtual boost::shared_ptr<QvItem> Get_spSlideItem(const boost::shared_ptr<QvSlide>& /*spSlide*/) { return {}; }
  virtual boost::shared_ptr<QvItem> Get_spMediaEntryItem(const boost::shared_ptr<QvMediaEntry>& /*spEntry*/) {
    return {};
  }
  virtual boost::shared_ptr<QvItem> Get_spConnectorItem(const boost::shared_ptr<QvConnector>& /*spConnector*/) {
    return {};
  }

  // The installed host, never null: the default one until the library installs its own.
  static boost::shared_ptr<QvItemHost> Get_spItemHost();
  // An empty pointer restores the default host.
  static void Set_spItemHost(const boost::shared_ptr<QvItemHost>& spHost);
};

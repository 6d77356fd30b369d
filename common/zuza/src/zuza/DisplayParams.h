// How an editor colours a part, phrase or track (style, own colour, preset), and the editable
// table of the nineteen preset colours. Nothing here draws; the values travel with the song.
#pragma once

#include "zuza/Notifier.h"
#include "zuza/Serializable.h"

namespace ZUZA {

class DisplayParams;
class PresetColours;

// What a part's, phrase's or track's display parameters tell their editors: a value changed.
class DisplayParamsListener {
 public:
  typedef DisplayParams notifier_type;
  virtual ~DisplayParamsListener() = default;
  virtual void DisplayParams_Altered(DisplayParams*) {}
};

// The colouring of one part, phrase or track in an editor: its style, own colour and preset.
class DisplayParams : public Notifier<DisplayParamsListener>, public Serializable {
 public:
  // Styles as viewers read them; only the preset style changes what is saved.
  enum { StyleDefault = 0, StylePreset = 1, StyleColour = 2, StyleNone = 3 };
  static constexpr int PresetCount = 19;

  DisplayParams() = default;
  DisplayParams(const DisplayParams& o);
  // Copies the values and notifies even when nothing changed; the listeners stay.
  DisplayParams& operator=(const DisplayParams& o);
  ~DisplayParams() override { notifyDeleted(this); }

  int style() const { return style_; }
  int red() const { return red_; }
  int green() const { return green_; }
  int blue() const { return blue_; }
  int presetColour() const { return preset_; }

  void setStyle(int s);
  void setColour(int r, int g, int b);
  // Takes 0 to 18 only.
  void setPresetColour(int p);

  // The preset's name, or null outside 0 to 18.
  static const char* presetColourString(int p);

  void save(std::ostream& out, int i) const override;
  void load(std::istream& in, SerializableLoadInfo& info) override;

 private:
  int style_ = StyleDefault;
  int red_ = 255, green_ = 255, blue_ = 255;
  int preset_ = 1;
};

// What the preset table tells its editors: preset n changed colour.
class PresetColoursListener {
 public:
  typedef PresetColours notifier_type;
  virtual ~PresetColoursListener() = default;
  virtual void PresetColours_Altered(PresetColours*, int) {}
};

// The RGB values of the presets, starting as the library's table.
class PresetColours : public Notifier<PresetColoursListener> {
 public:
  PresetColours();
  ~PresetColours() override { notifyDeleted(this); }
  int red(int p) const { return red_[p]; }
  int green(int p) const { return green_[p]; }
  int blue(int p) const { return blue_[p]; }
  // An index outside 0 to 18 is ignored.
  void setColour(int p, int r, int g, int b);

 private:
  int red_[DisplayParams::PresetCount];
  int green_[DisplayParams::PresetCount];
  int blue_[DisplayParams::PresetCount];
};

}  // namespace ZUZA

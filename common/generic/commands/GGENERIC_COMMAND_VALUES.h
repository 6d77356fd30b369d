// QvValueRecord, the one record the value-setting commands (the Inspector's fields, the tempo,
// count-off, key, mode and preset of the dashboard, the viewpoint button's preset) take their before
// and after by: each value the command sets, read as it was before and as the command left it, and
// written back by the same code for the undo and the redo. A value is given back as it was stored,
// never worked out again from another (a track's length from the meter, a bar's note from its degree).
//
// Threads: main thread only, as every command.
#pragma once

#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/GSITEM.h"

class QvSlide;

class QvValueRecord {
public:
  enum qvSide : int { kBefore = 0, kAfter = 1 };

  // A value the command sets: how it is read and how it is written back. The reader is called at
  // once for the value before.
  template <class T>
  void Add(std::function<T()> fnRead, std::function<void(const T&)> fnWrite) {
    m_vpValues.push_back(std::make_unique<Typed<T>>(std::move(fnRead), std::move(fnWrite)));
  }
  // A value given back as the others, which never makes the record a change by itself (one
  // without a comparison: a slide's shown instrument, with its model and camera).
  template <class T>
  void Add_Kept(std::function<T()> fnRead, std::function<void(const T&)> fnWrite) {
    m_vpValues.push_back(std::make_unique<Typed<T, false>>(std::move(fnRead), std::move(fnWrite)));
  }
  // Items whose many fields the command may set beside its values (a bar's chords, which its degree
  // voices again; the drums and melodies a preset gives their patterns): each kept as a copy, and
  // after the command only when fnChanged(before, now) says it changed (always without one), given
  // back in place by Assign; they never make the record a change.
  void Add_Items(const std::vector<boost::shared_ptr<QvItem>>& vspItems,
                 std::function<bool(QvItem& before, QvItem& now)> fnChanged = {});
  // What a music preset sets of the slide beside its kind, as values in the order the slide's
  // preset reaches its items: each program's sound, gain and pan, each chord's pattern pair, each
  // drum's and melody's pattern pair with its own pattern as stored (the steps the pair's rebuild
  // wrote over). An item playing a pattern of its own, which no preset touches, is passed over;
  // runs of items set alike are kept once, so a step holds what the preset changed, not the song.
  void Add_PresetSettings(const boost::shared_ptr<QvSlide>& spSlide);
  // The same values, taken as the preset sets them: the watch returned goes to the slide's
  // Set_eMusicPreset, which calls it on each item of its reach before and after setting it, so
  // that the step walks the song once with the preset, not twice beside it; Take_After walks
  // nothing more. A preset that never ran leaves both sides empty: nothing to give back.
  std::function<void(QvItem& item, bool bSet)> Add_PresetSettings_Watched(const boost::shared_ptr<QvSlide>& spSlide);
  // The slide's layout in beats (its own, its tracks', their regions' and the items the scene and
  // picture tracks play): a length the slide's meter or song set, given back as it was.
  void Add_Layout(const boost::shared_ptr<QvSlide>& spSlide);

  // Reads every value as the command left it; the items it did not change are let go.
  void Take_After();
  // Whether a value differs between before and after (items aside).
  bool Get_bChanged() const;
  // Writes every value of the side back, in the order they were added; the items first.
  void Put(qvSide eSide) const;

private:
  struct Value {
    virtual ~Value() = default;
    virtual void Take(qvSide eSide) = 0;
    virtual void Put(qvSide eSide) const = 0;
    virtual bool Get_bDiffers() const = 0;
  };
  template <class T, bool kCompared = true>
  struct Typed : Value {
    Typed(std::function<T()> fnRead, std::function<void(const T&)> fnWrite)
        : m_fnRead(std::move(fnRead)), m_fnWrite(std::move(fnWrite)) {
      m_a[kBefore] = m_fnRead();
      m_a[kAfter] = m_a[kBefore];
    }
    void Take(qvSide eSide) override { m_a[eSide] = m_fnRead(); }
    void Put(qvSide eSide) const override { m_fnWrite(m_a[eSide]); }
    bool Get_bDiffers() const override {
      if constexpr (kCompared) return !(m_a[kBefore] == m_a[kAfter]);
      return false;
    }
    std::function<T()> m_fnRead;
    std::function<void(const T&)> m_fnWrite;
    T m_a[2];
  };
  struct PresetSettings;
  struct KeptItem {
    boost::shared_ptr<QvItem> spItem;
    boost::shared_ptr<QvItem> aspCopy[2];
  };
  std::vector<std::unique_ptr<Value>> m_vpValues;
  std::vector<KeptItem> m_vItems;
  std::vector<std::function<bool(QvItem&, QvItem&)>> m_vfnChanged;
  std::vector<std::pair<std::size_t, std::size_t>> m_vItemGroups;  // [first, end) of each Add_Items
};

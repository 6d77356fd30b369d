#include "QvDisplayProfileXcb.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// Profiles with every tag a display needs run to a few kilobytes; a lookup table of a calibrated
// display to a megabyte or two. A property past this is no profile to read.
constexpr std::uint32_t kMaxProfileBytes = 16u << 20;

struct XcbConnectionCloser {
  void operator()(xcb_connection_t* pConnection) const { xcb_disconnect(pConnection); }
};

}  // namespace

std::string QvDisplayProfileXcb::Get_szPropertyName(unsigned nDisplay) {
  return nDisplay == 0 ? std::string("_ICC_PROFILE") : "_ICC_PROFILE_" + std::to_string(nDisplay);
}

bool QvDisplayProfileXcb::DisplayProfile(unsigned nDisplay, std::vector<std::uint8_t>* pvBytes, std::string* pszFrom) {
  if (!pvBytes) return false;
  pvBytes->clear();
  int iScreen = 0;
  std::unique_ptr<xcb_connection_t, XcbConnectionCloser> spConnection(xcb_connect(nullptr, &iScreen));
  xcb_connection_t* c = spConnection.get();
  if (xcb_connection_has_error(c)) return false;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < iScreen && it.rem; ++i) xcb_screen_next(&it);
  if (!it.rem) return false;
  const xcb_window_t root = it.data->root;

  const std::string szName = Get_szPropertyName(nDisplay);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> spAtom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(szName.size()), szName.c_str()), nullptr),
      &std::free);
  if (!spAtom || spAtom->atom == XCB_ATOM_NONE) return false;

  // Read in pieces of a megabyte: the server answers with what is left after each.
  constexpr std::uint32_t kPieceWords = 1u << 18;
  std::uint32_t nOffsetWords = 0;
  for (;;) {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> spReply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, spAtom->atom, XCB_ATOM_CARDINAL, nOffsetWords, kPieceWords),
                               nullptr),
        &std::free);
    if (!spReply || spReply->type != XCB_ATOM_CARDINAL || spReply->format != 8) {
      pvBytes->clear();
      return false;
    }
    const int nLength = xcb_get_property_value_length(spReply.get());
    const auto* p = static_cast<const std::uint8_t*>(xcb_get_property_value(spReply.get()));
    if (nLength > 0) pvBytes->insert(pvBytes->end(), p, p + nLength);
    if (pvBytes->size() > kMaxProfileBytes) {
      pvBytes->clear();
      return false;
    }
    if (spReply->bytes_after == 0) break;
    nOffsetWords += static_cast<std::uint32_t>(nLength) / 4;
  }
  if (pvBytes->empty()) return false;
  if (pszFrom) *pszFrom = "the X root window's " + szName;
  return true;
}

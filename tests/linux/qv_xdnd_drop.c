/* Drags files onto a window and drops them the way a desktop file manager does, by the XDND
   protocol (version 5): enter with the type text/uri-list, a position at the given root point, the
   drop once the window accepts, the list of file URIs handed over when the window asks for it, and
   the window's finish awaited.
   Usage: qv_xdnd_drop <window id> <root x> <root y> <file>...
   Exit 0 when the window accepted and finished the drop, 1 when it refused or did not answer
   within ten seconds, 2 for wrong arguments. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <ctype.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static Atom atom(Display* d, const char* name) { return XInternAtom(d, name, False); }

static void send_message(Display* d, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(d, target, False, NoEventMask, &event);
  XFlush(d);
}

/* file:// followed by the path, every byte outside the unreserved set and "/" percent-encoded
   (spaces, commas and UTF-8 letters arrive whole). */
static size_t append_uri(char* out, size_t at, size_t size, const char* path) {
  static const char hex[] = "0123456789ABCDEF";
  const char* prefix = "file://";
  for (const char* p = prefix; *p && at + 1 < size; ++p) out[at++] = *p;
  for (const unsigned char* p = (const unsigned char*)path; *p && at + 4 < size; ++p) {
    if (isalnum(*p) || strchr("-._~/", *p)) {
      out[at++] = (char)*p;
    } else {
      out[at++] = '%';
      out[at++] = hex[*p >> 4];
      out[at++] = hex[*p & 15];
    }
  }
  if (at + 2 < size) {
    out[at++] = '\r';
    out[at++] = '\n';
  }
  out[at] = '\0';
  return at;
}

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: qv_xdnd_drop <window id> <root x> <root y> <file>...\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "qv_xdnd_drop: no display\n");
    return 1;
  }
  const Window target = (Window)strtoul(argv[1], NULL, 0);
  const int x = atoi(argv[2]), y = atoi(argv[3]);
  static char list[65536];
  size_t n = 0;
  for (int i = 4; i < argc; ++i) n = append_uri(list, n, sizeof list, argv[i]);

  const Atom aEnter = atom(d, "XdndEnter"), aPosition = atom(d, "XdndPosition"), aStatus = atom(d, "XdndStatus");
  const Atom aDrop = atom(d, "XdndDrop"), aFinished = atom(d, "XdndFinished"), aLeave = atom(d, "XdndLeave");
  const Atom aSelection = atom(d, "XdndSelection"), aCopy = atom(d, "XdndActionCopy");
  const Atom aUriList = atom(d, "text/uri-list");
  const Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, 0, 0);
  XSetSelectionOwner(d, aSelection, source, CurrentTime);
  send_message(d, target, aEnter, (long)source, 5L << 24, (long)aUriList, None, None);
  send_message(d, target, aPosition, (long)source, 0, ((long)x << 16) | (y & 0xffff), CurrentTime, (long)aCopy);

  int dropped = 0, status = 1;
  /* The scripts' one bound for a wait: a minute, scaled for a slow or loaded machine. */
  const char* scale = getenv("QV_TEST_TIME_SCALE");
  const double deadline = now() + 60.0 * (scale && atof(scale) > 0 ? atof(scale) : 1.0);
  struct pollfd fd = {ConnectionNumber(d), POLLIN, 0};
  while (now() < deadline) {
    if (!XPending(d)) {
      poll(&fd, 1, 100);
      continue;
    }
    XEvent event;
    XNextEvent(d, &event);
    if (event.type == ClientMessage && event.xclient.message_type == aStatus && !dropped) {
      if (!(event.xclient.data.l[1] & 1)) {
        fprintf(stderr, "qv_xdnd_drop: the window refused the drag\n");
        send_message(d, target, aLeave, (long)source, 0, 0, 0, 0);
        break;
      }
      send_message(d, target, aDrop, (long)source, 0, CurrentTime, 0, 0);
      dropped = 1;
    } else if (event.type == SelectionRequest) {
      XSelectionRequestEvent* r = &event.xselectionrequest;
      XEvent reply;
      memset(&reply, 0, sizeof reply);
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = r->requestor;
      reply.xselection.selection = r->selection;
      reply.xselection.target = r->target;
      reply.xselection.time = r->time;
      reply.xselection.property = None;
      if (r->selection == aSelection && r->target == aUriList) {
        const Atom property = r->property != None ? r->property : r->target;
        XChangeProperty(d, r->requestor, property, aUriList, 8, PropModeReplace, (const unsigned char*)list, (int)n);
        reply.xselection.property = property;
      }
      XSendEvent(d, r->requestor, False, NoEventMask, &reply);
      XFlush(d);
    } else if (event.type == ClientMessage && event.xclient.message_type == aFinished) {
      status = 0;
      break;
    }
  }
  if (status != 0 && dropped) fprintf(stderr, "qv_xdnd_drop: the window did not finish the drop\n");
  if (status != 0 && !dropped) fprintf(stderr, "qv_xdnd_drop: the window did not answer the drag\n");
  XDestroyWindow(d, source);
  XCloseDisplay(d);
  return status;
}

/* Puts bytes on the X root window as a colour manager publishes a display's ICC profile:
 *   qv_set_root_property NAME FILE      the file's bytes as 8-bit CARDINAL
 *   qv_set_root_property NAME -32 N...  the numbers as 32-bit CARDINAL
 * xprop cannot set more than 64 elements, and a profile has hundreds of bytes. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s NAME FILE | NAME -32 N...\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "no X display\n");
    return 1;
  }
  Atom name = XInternAtom(display, argv[1], False);
  Window root = DefaultRootWindow(display);
  if (strcmp(argv[2], "-32") == 0) {
    int count = argc - 3;
    long* values = calloc((size_t)(count > 0 ? count : 1), sizeof(long));
    for (int i = 0; i < count; ++i) values[i] = strtol(argv[3 + i], NULL, 10);
    XChangeProperty(display, root, name, XA_CARDINAL, 32, PropModeReplace, (unsigned char*)values, count);
    free(values);
  } else {
    FILE* file = fopen(argv[2], "rb");
    if (!file) {
      fprintf(stderr, "cannot open %s\n", argv[2]);
      return 1;
    }
    unsigned char* bytes = NULL;
    size_t size = 0, capacity = 0;
    int c;
    while ((c = fgetc(file)) != EOF) {
      if (size == capacity) {
        capacity = capacity ? 2 * capacity : 4096;
        bytes = realloc(bytes, capacity);
      }
      bytes[size++] = (unsigned char)c;
    }
    fclose(file);
    XChangeProperty(display, root, name, XA_CARDINAL, 8, PropModeReplace, bytes, (int)size);
    free(bytes);
  }
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}

// The widget layer's entry points and the state every widget shares: the window callbacks, the
// stacks of live interfaces and open groups (100 each), the active (dragged) widget, the widgets
// waiting to be deleted, the pressed buttons, the paste buffer, the redraw flag and the defaults
// that new widgets copy. The core view starts the layer (QvUIObject::Init_GLUI), draws it once a
// frame (qvuiDisplay) and hands it mouse and keys first (qvuiMouse, qvuiKeyboard).
//
// Widget coordinates are pixels with the origin at the bottom left; the events come in view
// coordinates (origin top left) and are flipped with the window height. Mouse events are
// (button 0, 1, 2 or -1 for none; updown 0 press, 1 release, 255 motion). Messages go through
// ulSetError; a "fatal" misuse (no callbacks, no live interface) is reported and the call then does
// nothing: no event is taken, nothing is drawn, the window id is 0.
//
// Everything here runs on the main thread, which also draws; nothing is locked.
// Implemented in BGLUI_UISTATE.cpp.
#pragma once

#include "glui/BGLUI_UIFONT.h"

class QvUIObject;
class QvUIGroup;
class QvUIInterface;

constexpr int kUIStackSize = 100;

// Start and end.
void qvuiRealInit();
void qvuiExit();
bool qvuiIsStarted();

// Window callbacks (get window id, set window id, get size, set size); any may be null.
void qvuiSetWindowFuncs(int (*pfnGetWindow)(), void (*pfnSetWindow)(int), void (*pfnGetWindowSize)(int*, int*),
                        void (*pfnSetWindowSize)(int, int));
// The program's one window: id 0.
int qvuiGetWindowNative();
// The GL viewport's far corner (x + width, y + height).
void qvuiGetWindowSizeNative(int* pnWidth, int* pnHeight);
int qvuiGetWindow();
void qvuiSetWindow(int iWindow);
void qvuiGetWindowSize(int* pnWidth, int* pnHeight);
void qvuiSetWindowSize(int nWidth, int nHeight);
int qvuiGetWindowWidth();
int qvuiGetWindowHeight();

// One frame of the layer over what is drawn, in a window-sized orthographic projection.
void qvuiDisplay();
void qvuiDisplay(int iWindow);

// Events at view positions (origin top left); non-zero when a widget took them.
int qvuiMouse(int nButton, int nUpDown, int x, int y);
int qvuiMouse(int x, int y);
int qvuiKeyboard(int nKey, int nUpDown);
int qvuiKeyboard(int nKey, int nUpDown, int x, int y);

// Live interfaces: the base interface (index 0) and the dialog boxes above it.
void qvuiPushLiveInterface(QvUIInterface* pInterface);
void qvuiPopLiveInterface(QvUIInterface* pInterface);
// The top-most live dialog box, else the interface at index 0: the one that takes every event.
QvUIInterface* qvuiGetBaseLiveInterface();
QvUIInterface* qvuiGetUltimateLiveInterface();
bool qvuiNoLiveInterface();
int qvuiGetLiveInterfaceCount();

// Open groups: new widgets join the top one. The bottom one (the base interface) stays.
void qvuiPushGroup(QvUIGroup* pGroup);
void qvuiPopGroup();
QvUIGroup* qvuiGetCurrGroup();
bool qvuiNoGroup();
int qvuiGetGroupCount();

// The active widget takes every motion until the buttons are up.
void qvuiSetActiveWidget(QvUIObject* pWidget, int x, int y);
void qvuiDeactivateWidget();
QvUIObject* qvuiActiveWidget();
void qvuiGetMouse(int* px, int* py);
int qvuiGetPressedButton();
// The widget and every group above it become the last child at their level (drawn last, hit first).
void qvuiMoveToLast(QvUIObject* pWidget);

// Widgets are deleted at the next clean-up, never inside their own handlers.
void qvuiDeleteObject(QvUIObject* pWidget);
void qvuiCleanUpJunk();
// A widget being destroyed leaves the deletion queue and, a group, the open-group stack, so that
// no stale pointer is left behind (a group deleted before its close()).
void qvuiForgetObject(QvUIObject* pWidget);

void qvuiPostRefresh();
int qvuiNeedRefresh();
void qvuiSetPasteBuffer(const char* szText);
const char* qvuiGetPasteBuffer();

void qvuiShowCursor();
void qvuiHideCursor();
bool qvuiCursorIsHidden();
void qvuiCursor(int x, int y);

// Defaults copied into each new widget.
void qvuiSetDefaultStyle(int iStyle);
int qvuiGetDefaultStyle();
void qvuiSetDefaultBorderThickness(int nThickness);
int qvuiGetDefaultBorderThickness();
void qvuiSetDefaultFonts(QvUIFont legend, QvUIFont label);
void qvuiGetDefaultFonts(QvUIFont* pLegend, QvUIFont* pLabel);
QvUIFont qvuiGetDefaultLegendFont();
QvUIFont qvuiGetDefaultLabelFont();
// Colour 0 the base, 1 half of it, 2 1.3 times it (capped at 1), 3 kept, 4 and 5 black on light
// bases (3 r + 4 g + b > 4) and white on dark ones.
void qvuiSetDefaultColourScheme(float r, float g, float b, float a);
void qvuiGetDefaultColourScheme(float* pr, float* pg, float* pb, float* pa);
// The default colour of an index (0 to 5) as four floats.
const float* qvuiGetDefaultColour(int iIndex);
// Obsolete; stored, read by nothing.
void qvuiSetResizeMode(int iMode);

// The colour-scheme rule applied to a table of six colours.
void qvuiApplyColourScheme(float (*pColours)[4], float r, float g, float b, float a);
// The next widget id.
int qvuiTakeWidgetId();

// The layer as before any start: widgets deleted, stacks and callbacks emptied, defaults back
// (the process-state reset of tests).
void qvuiReset_ProcessState();

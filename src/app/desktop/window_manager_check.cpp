/*
 * Asks the X server whether the root window carries the EWMH marker property, and answers true
 * wherever that question cannot be put: no window, no window info from SDL, or a driver other than
 * X11.
 */
#include "app/desktop/window_manager_check.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace app::frontend {

bool windowManagerRunning(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless the version is filled in first, and that failure would read
    // as managed.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    Display* display = info.info.x11.display;
    // True means look up only: None comes back if no client has ever created the atom, so no
    // property can bear it.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                    XA_WINDOW, &type, &format, &count, &after, &data);
    // Success alone proves nothing: a missing property also returns it, with type None and count
    // 0.
    bool found = status == Success && type == XA_WINDOW && count == 1 && data;
    if (data) XFree(data);
    return found;
#else
    (void)window;
    return true;
#endif
}

}  // namespace app::frontend

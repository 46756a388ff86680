/*
 * Switches the handheld's LCD between landscape and portrait through a framebuffer ioctl. Both
 * public calls end in Turn, which opens and closes the device each time; in other builds Turn is
 * empty, so callers need no build check.
 */
#include "core/WizScreen.h"

#if THERMAZE_HANDHELD
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "core/Log.h"

// Keeps the number spelled out in the header equal to what the platform's macro yields.
static_assert(WizScreen::kOrientationRequest == _IOW('D', 90, unsigned int[2]));
#endif

WizScreen& WizScreen::Instance() {
    static WizScreen* instance = new WizScreen();  // lives until the process ends
    return *instance;
}

void WizScreen::TurnLandscape() { Turn(kLandscape); }

void WizScreen::TurnPortrait() { Turn(kPortrait); }

#if THERMAZE_HANDHELD

void WizScreen::Turn(unsigned mode) {
    unsigned int words[2] = {mode, 0};
    const int fd = open("/dev/fb0", O_RDWR);
    const bool turned = fd >= 0 && ioctl(fd, kOrientationRequest, words) == 0;
    // Copied before close, which may overwrite errno.
    const int error = errno;
    if (fd >= 0) close(fd);
    if (turned || failureLogged) return;
    failureLogged = true;
    Log(0) << "ERROR: Cannot turn the screen to " << (mode == kLandscape ? "landscape" : "portrait")
           << " - /dev/fb0: " << std::strerror(error) << std::endl;
}

#else

void WizScreen::Turn(unsigned) {}

#endif

#pragma once

// The handheld's LCD, which the device's own menu may leave in a 240 x 320 portrait mode: the game's 320 x 240
// picture needs it in landscape, and the menu gets portrait back when the game ends. The maker's framebuffer
// driver takes the mode through an ioctl of its own on "/dev/fb0". Only the handheld build (THERMAZE_HANDHELD)
// opens that device; every other build never touches it.
class WizScreen {
public:
    // The driver's ioctl, _IOW('D', 90, unsigned int[2]); the first word is the mode.
    static constexpr unsigned long kOrientationRequest = 1ul << 30 | 8ul << 16 | 'D' << 8 | 90;
    static constexpr unsigned kLandscape = 5;  // 320 x 240
    static constexpr unsigned kPortrait = 6;   // 240 x 320

    static WizScreen& Instance();

    // The game goes through Instance(); a test may build its own to see a fresh start.
    WizScreen() = default;
    WizScreen(const WizScreen&) = delete;
    WizScreen& operator=(const WizScreen&) = delete;

    // Before the video mode is opened.
    void TurnLandscape();
    // At the end, after SDL has let go of the framebuffer.
    void TurnPortrait();

private:
    // Asks the driver for `mode`; the first failure is logged, later ones are not: a framebuffer without this
    // ioctl will not gain it.
    void Turn(unsigned mode);

    bool failureLogged = false;
};

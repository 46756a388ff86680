// What every stand-in does together: the reset before each test and the check that each wrap catches its
// call. The stand-ins themselves are one file each: ClockStandIn, EventStandIn, JoystickStandIn,
// RandomStandIn, FileFaultStandIn, DisplayStandIn and MixerStandIn.
#include "support/TestSupport.h"

#include <filesystem>
#include <system_error>

#include "core/QuitRequest.h"
#include "support/StandIns.h"

namespace testsupport {

namespace {

// Files a previous test wrote (a progress file, say) must not leak into the next one; the links to the
// game's data stay.
void ClearScratchDir() {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(ScratchDir(), error)) {
        if (!entry.is_symlink()) fs::remove_all(entry.path(), error);
    }
}

}  // namespace

void Reset() {
    standins::ResetClock();
    standins::ResetEvents();
    standins::ResetJoystick();
    ForgetQuitRequest();
    standins::ResetRandom();
    standins::ResetFileFaults();
    standins::ResetPushes();
    standins::ResetMixer();
    ClearScratchDir();
}

std::string UnwrappedCalls() {
    return standins::UnwrappedClockCalls() + standins::UnwrappedFileCalls();
}

}  // namespace testsupport

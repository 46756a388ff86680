#include <cstdlib>
#include <cstring>
#include <iostream>

#include "app/Application.h"
#include "media/DisplaySettings.h"

namespace {

// Only the display options for now; anything else is left alone.
DisplaySettings ReadDisplayOptions(int argc, char** argv) {
    DisplaySettings settings;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--windowed") == 0) settings.fullscreen = false;
        if (std::strcmp(argv[i], "--fullscreen") == 0) settings.fullscreen = true;
        if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) settings.scale = std::atoi(argv[++i]);
    }
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    std::cerr << "=== Thermaze by Varnok ===" << std::endl;
    int result = 0;
    {
        Application application;
        application.Init(ReadDisplayOptions(argc, argv));
        result = application.Run();
    }
    return result;
}

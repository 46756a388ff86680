#include <iostream>

#include "app/Application.h"

int main() {
    std::cerr << "=== Thermaze by Varnok ===" << std::endl;
    int result = 0;
    {
        Application application;
        application.Start(320, 240, 16);
        result = application.Run();
    }
    return result;
}

/*
 * Hands out one shared instance, constructed on the first call.
 */
#include "app/WizHardware.h"

WizHardware& WizHardware::Instance() {
    static WizHardware instance;
    return instance;
}

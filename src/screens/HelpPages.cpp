#include "screens/HelpPages.h"

int ShowHelp(int state) { return state; }

#pragma once

// PLACEHOLDER until the help pages land.
int ShowHelp(int state);

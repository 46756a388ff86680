#pragma once

// The whole numbers by which the 320 x 240 picture may be enlarged on a desktop. The display, the command
// line and the settings file all accept exactly these, so a scale one of them takes the others take too.
constexpr int kSmallestScale = 1;
constexpr int kLargestScale = 8;

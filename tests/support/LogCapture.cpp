/*
 * Swaps the buffers of cerr and cout, restoring both on destruction.
 */
#include "support/LogCapture.h"

#include <iostream>

LogCapture::LogCapture() : oldErr(std::cerr.rdbuf(err.rdbuf())), oldOut(std::cout.rdbuf(out.rdbuf())) {}

LogCapture::~LogCapture() {
    std::cerr.rdbuf(oldErr);
    std::cout.rdbuf(oldOut);
}

#pragma once

#include <sstream>
#include <streambuf>
#include <string>

// Captures what the game writes to standard error (Log(0)) and standard output while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Err() const { return err.str(); }
    std::string Out() const { return out.str(); }

private:
    std::ostringstream err;
    std::ostringstream out;
    std::streambuf* oldErr;
    std::streambuf* oldOut;
};

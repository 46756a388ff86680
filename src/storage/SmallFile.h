#pragma once

#include <cstddef>
#include <string>

// Reading a small file the player may have replaced with anything: a folder, a FIFO, a device, a link to
// /dev/zero, gigabytes. Only a regular file is read, never more than `maxBytes` + 1 bytes, and the open never
// blocks (a FIFO is refused once it is open, before anything is read from it).
enum class SmallFileRead { Read, Missing, Unreadable };

// Missing when nothing is at `path`. Unreadable, with the reason in `reason`, for anything that is no regular
// file, cannot be opened or read, or holds more than `maxBytes`; `content` is then empty.
SmallFileRead ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string* content,
                            std::string* reason);

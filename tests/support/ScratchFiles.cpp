// The scratch folder the tests run in, and small helpers to read and write files there.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace testsupport {

std::string ScratchDir() {
    // Fixed at the first call, so that call must come after the process has entered the scratch
    // folder; a later chdir doesn't change the answer.
    static const std::string dir = std::filesystem::current_path().string();
    return dir;
}

// A missing file and an empty one both give "".
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Text after the last newline counts as a line, but a final newline adds no empty one:
    // "a\n\nb\n" gives "a", "", "b".
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string KindOf(const std::string& path) {
    struct stat status;
    // lstat doesn't follow links, so a link to a folder, or to nothing at all, is still a "link".
    if (lstat(path.c_str(), &status) != 0) return "nothing";
    if (S_ISLNK(status.st_mode)) return "link";
    if (S_ISDIR(status.st_mode)) return "folder";
    if (S_ISFIFO(status.st_mode)) return "fifo";
    return "file";
}

}  // namespace testsupport

#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Each level's best total, kept in a small text file of its own beside the progress file ("level=points"
// lines), so the progress file's format stays as it is. It is read as carefully as the settings: a regular
// file only, a few kilobytes at most, never blocking on a FIFO, every line checked; what it cannot use is
// said on one logged line and left out. A new best is written at once, atomically; a write that fails is said
// once a run and the best holds for the run. The progress file is never touched by any of it.
class BestScores {
public:
    // A full campaign's file is under 2 KB.
    static constexpr std::size_t kMaxBytes = 8192;
    static constexpr const char* kFileName = "bests.txt";

    // Levels 1 to `levelCount`. An empty path keeps nothing: nothing is read or written (a demo, a test).
    BestScores(std::string path, int levelCount);

    // The path of the bests file beside the progress file at `progressPath`.
    static std::string BesideProgress(const std::string& progressPath);

    const std::string& GetPath() const { return path; }

    // Reads the file; no file (a first run) gives no bests, silently.
    void Load();
    // The best total of level `number`; nothing while it has none.
    std::optional<int> Get(int number) const;
    // Keeps `total` as level `number`'s best when it has none or a lower one, and writes the file. True when
    // it became the best.
    bool Offer(int number, int total);

    // The bests in `text` of levels 1 to `levelCount`; each line it cannot use adds a problem. A level given
    // twice gives neither value.
    static std::map<int, int> Parse(const std::string& text, int levelCount, std::vector<std::string>* problems);
    static std::string Format(const std::map<int, int>& bests);

private:
    void Save();

    std::string path;
    int levelCount;
    std::map<int, int> bests;
    bool failureSaid = false;
};

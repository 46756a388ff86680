#pragma once

#include <functional>
#include <string>

#include "storage/ProgressFile.h"
#include "storage/ProgressRecord.h"

// Keeps the player's progress on disk: loads it without trusting it, keeps a file it could not read or found
// damaged aside before anything is written over it, saves atomically, and says what the player should be told
// of the file. Only Load and Save know the progress's format (ProgressRecord); the rest is about keeping a
// file safe, and needs no screen, so a test can use it alone. The campaign map owns one and shows its
// notices.
class ProgressKeeper {
public:
    // Told what the player should see about the file, title and detail; a later notice replaces an earlier
    // one.
    using NoticeHandler = std::function<void(const std::string& title, const std::string& detail)>;

    explicit ProgressKeeper(std::string path = "levels.sav") : file(std::move(path)) {}

    // Where the progress is kept; folders missing on the way are made by the first save.
    void SetPath(const std::string& path) { file.SetPath(path); }
    const std::string& GetPath() const { return file.GetPath(); }

    // Null: the notices go untold (they are logged all the same).
    void SetNoticeHandler(NoticeHandler handler) { noticeHandler = std::move(handler); }

    // Reads the file over `record`. False (and one logged line) when there is no file or it cannot be read:
    // `record` is then left as it is, and an unreadable file is kept aside at the next save, which the player
    // is told. A damaged file gives what it holds (see ProgressRecord::Parse) and is kept aside too. First
    // removes what saves cut short left behind, which only the start-up load can do before anything is saved.
    bool Load(ProgressRecord* record);

    // Rewrites the file as a whole: the old content stays until the new one is safely on disk. A file that
    // could not be read or was damaged at loading is first kept aside (path.bad, numbered when taken), never
    // overwritten. False when it could not be written: one logged line, and the player is told.
    bool Save(const ProgressRecord& record);

    // True while the file on disk holds progress that could not be read: it is kept aside at the next save.
    bool WillKeepAsideBeforeSave() const { return keepAsideBeforeSave; }

private:
    void RemoveLeftovers();
    // False when there is nothing to parse: no file, or one that cannot be read.
    bool ReadText(std::string* text);
    void NoteDamaged();
    bool KeepDamagedFileAside(std::string* reason);
    bool SaveFailed(const std::string& reason);
    void Tell(const std::string& title, const std::string& detail) const;

    ProgressFile file;
    bool keepAsideBeforeSave = false;  // the file holds progress we could not read: never write over it
    NoticeHandler noticeHandler;
};

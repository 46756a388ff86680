/*
 * Carries progress between a ProgressRecord and its file, and remembers in keepAsideBeforeSave
 * that the file on disk could not be fully read. Load sets that flag through ReadText or
 * NoteDamaged; the next Save then moves the file aside before it writes, and a successful move
 * clears the flag. Failures are logged and passed to the notice handler, except a missing file,
 * which is only logged.
 */
#include "storage/ProgressKeeper.h"

#include <ostream>

#include "core/Log.h"
#include "storage/PrivateFolders.h"

bool ProgressKeeper::Load(ProgressRecord* record) {
    RemoveLeftovers();
    std::string text;
    if (!ReadText(&text)) return false;
    // Damage does not fail the load: Parse has already put what it could read into the record, and
    // the caller goes on with that.
    if (!record->Parse(text)) NoteDamaged();
    return true;
}

bool ProgressKeeper::Save(const ProgressRecord& record) {
    std::string reason;
    // When the move fails, the save stops with the flag still set: the unread file is not
    // overwritten, and the next save tries the move again.
    if (keepAsideBeforeSave && !KeepDamagedFileAside(&reason)) return SaveFailed(reason);
    if (!MakePrivateFoldersFor(file.GetPath())) return SaveFailed("cannot make its folder");
    if (!file.Write(record.Format(), &reason)) return SaveFailed(reason);
    return true;
}

// The game loads at start-up, before it saves anything: the moment to clear the temporary files of earlier
// saves that a kill or a power loss cut short, which nothing else would ever remove.
void ProgressKeeper::RemoveLeftovers() {
    for (const std::string& name : file.RemoveLeftovers())
        Log(1) << "Removed " << name << ", left by a save that was cut short" << std::endl;
}

bool ProgressKeeper::ReadText(std::string* text) {
    std::string reason;
    switch (file.Read(text, &reason)) {
        case ProgressFile::ReadResult::Missing:
            Log(0) << "ERROR: Cannot load state!" << std::endl;
            return false;
        case ProgressFile::ReadResult::Unreadable:
            Log(0) << "ERROR: Cannot load state! " << file.GetPath() << ": " << reason << std::endl;
            keepAsideBeforeSave = true;
            Tell("Progress file unreadable:", reason);
            return false;
        case ProgressFile::ReadResult::Read:
            break;
    }
    return true;
}

void ProgressKeeper::NoteDamaged() {
    Log(0) << "ERROR: The progress file " << file.GetPath()
           << " is damaged; what could be read is loaded, the file is kept aside" << std::endl;
    keepAsideBeforeSave = true;
    Tell("Progress file damaged:", "partly loaded");
}

bool ProgressKeeper::KeepDamagedFileAside(std::string* reason) {
    std::string keptAs;
    if (!file.KeepAside(&keptAs, reason)) return false;
    keepAsideBeforeSave = false;
    if (keptAs.empty()) return true;  // it went away by itself; nothing left to keep
    Log(0) << "The progress file that could not be read is kept as " << keptAs << std::endl;
    const std::string::size_type slash = keptAs.rfind('/');
    // The notice shows the bare file name: "save/levels.sav.bad" becomes "levels.sav.bad", while
    // the log line has the whole path.
    Tell("Old progress kept as", slash == std::string::npos ? keptAs : keptAs.substr(slash + 1));
    return true;
}

bool ProgressKeeper::SaveFailed(const std::string& reason) {
    Log(0) << "ERROR: Cannot save state! " << file.GetPath() << ": " << reason << std::endl;
    Tell("Progress NOT saved:", reason);
    return false;
}

void ProgressKeeper::Tell(const std::string& title, const std::string& detail) const {
    if (noticeHandler) noticeHandler(title, detail);
}

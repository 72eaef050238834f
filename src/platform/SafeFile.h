#pragma once
// One writer for every file the program writes (settings, the note, its copies, add-ins): the bytes
// go to a temporary file beside the target, every write checked, synced, then renamed over the
// target in one step. On any failure (a full disk, a quota, an I/O error, a file size limit) the old
// file stays whole, byte for byte, the temporary file is gone, and the reason is given.
// And one reader that opens only regular files (a link to one is followed), so that a FIFO, a
// device or a folder in a file's place is refused instead of blocking or filling memory.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <sys/types.h>

struct SafeFileResult {
    bool ok = false;
    QString error;  // why not, for a person: "No space left on device"
    explicit operator bool() const { return ok; }
};

struct SafeWriteOptions {
    // The new file's mode; unset keeps the mode of the file it replaces (0600 for a new one).
    std::optional<mode_t> mode;
    // A link at the target is followed to the file it names (a linked dotfile), or replaced by the
    // new file, never followed out of its folder (add-ins).
    enum LinkPolicy { FollowLink, ReplaceLink } links = FollowLink;
    // Before the replace, the old file is kept under this name too (a hard link, or a copy where
    // links cannot be made): a kill at any moment leaves the old file or the new one in place.
    QString keepAsideAs;
};

SafeFileResult WriteFileSafely(const QString& path, const QByteArray& bytes, const SafeWriteOptions& options = {});

struct SafeReadResult {
    enum Kind { Read, Missing, Refused, Failed } kind = Failed;
    QByteArray bytes;
    QString error;  // Refused or Failed: why, for a person
    explicit operator bool() const { return kind == Read; }
};

// Reads a whole regular file of at most maxBytes; anything else is refused with a reason.
SafeReadResult ReadFileSafely(const QString& path, qint64 maxBytes = qint64(1) << 31);

// Whether the path names a regular file or a link to one; why not in *why.
bool IsRegularFileOrLink(const QString& path, QString* why = nullptr);

// The temporary files a killed write left beside fileName in folder; removed at the next start.
void RemoveStaleTemporaries(const QString& folder, const QString& fileName);
// The name pattern of those temporaries: ".<fileName>.tmp-XXXXXX".
QString TemporaryNamePrefix(const QString& fileName);

// Tests inject faults at each step through this: return an errno value to fail the step there.
namespace safefile_testing {
enum class Step { Open, Write, Sync, KeepAside, Rename };
void SetFault(std::function<int(Step)> fault);  // empty to clear
// The file being written while the hook runs, so that a hook can fail one file's steps only.
QString CurrentTarget();
}  // namespace safefile_testing

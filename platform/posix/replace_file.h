// Writing a whole output file (a table, an export) so that it is either
// completely written or left as it was: the bytes go to a new file beside
// the target, which then takes the target's name in one rename.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/output_file.h"
#include "platform/status.h"

namespace platform {

// Writes `bytes` as the file `path`. A new file gets mode 0666 less the
// umask; an existing regular file keeps its mode but for the setuid and
// setgid bits, which it loses as a file installed anew does, and a symbolic link
// stays a link to the new contents: one that leads nowhere yet (dangling)
// makes the file it names, a relative one read from the link's folder. On
// any fault (a folder that cannot be written, a full disk, a target that
// is a folder, a loop of links) the target is untouched, the file beside
// it is removed and the result says why, naming the path. A file that is
// write-protected (no write permission at all, even for the superuser, or
// none for this user) is refused and left as it is. A target that is not
// a regular file (a device, a named pipe, /dev/stdout) is written in
// place, since it cannot be renamed over: a named pipe that nothing reads
// from is a fault at once. The file beside the target is held as the
// unfinished file (platform/unfinished_file.h) while it is written, so
// that a signal ending the program removes it; its name is the target's
// with a dot before and six letters after, cut short where the file
// system would not take so long a name.
Status replaceFile(const std::string& path, std::string_view bytes);

// Asked while a device or a named pipe takes no more bytes for now: true
// ends the wait, and the write, with a fault.
using StopRequest = std::function<bool()>;
// replaceFile(), where a wait for a device or a named pipe ends when `stop`
// says so: for a program that must not be held up by a slow reader.
Status replaceFileUnlessStopped(const std::string& path, std::string_view bytes,
                                const StopRequest& stop);

// The file `path` written piece by piece as replaceFile() writes it whole:
// the pieces go to a new file beside the target, which commit() syncs and
// renames over it. Links, write protection and the name of the new file
// are as for replaceFile(); the new file is the unfinished file until it
// is committed, or removed when the output is dropped without a commit.
// Null, with the reason in `status`, when the new file cannot be made. A
// target that is not a regular file (a device, a named pipe, /dev/stdout)
// is written in place as the pieces come, as replaceFile() writes it; a
// named pipe that nothing reads from is refused at once.
std::unique_ptr<OutputFile> openReplacement(const std::string& path, Status& status);

}  // namespace platform

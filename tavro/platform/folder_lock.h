#pragma once

// The advisory lock (flock) that every writer of the profile store holds on a data file's
// folder while it reads, changes and replaces the file, so that two instances of the program
// never write from the same old copy. Locking the folder, not the file, also covers a file
// that does not exist yet and a file that is replaced by a rename while a writer waits.

#include "platform/result.h"

#include <QString>

#include <chrono>

namespace platform {

class FolderLock {
public:
    // Waits up to `timeout` for the lock on `folder`, in line behind the writers that waited
    // before (see the .cpp): a writer waits for the writes in front of it only. Fails when it
    // has not got the lock within `timeout`. A folder that cannot be opened, or a file system
    // without locks, gives an unlocked success: the write that follows then reports what is wrong
    // with the folder itself.
    static Result<FolderLock> acquire(const QString& folder, std::chrono::milliseconds timeout);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    bool held() const { return fd_ >= 0; }

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace platform

/*
 * Guards a preference file with an exclusive flock on a file beside it; the open descriptor is the
 * only state, stored by TryLock once the lock is granted and closed by Unlock or the destructor.
 */
#include "engine/prefs/PrefsLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

PrefsLock::~PrefsLock() {
    Unlock();
}

std::string PrefsLock::LockPath(const std::string& prefsPath) {
    return prefsPath + ".lock";
}

PrefsLock::Result PrefsLock::TryLock(const std::string& prefsPath, std::string& error) {
    // Gives up any lock already held, so a repeated call leaks no descriptor and a failed one
    // leaves Held() false.
    Unlock();
    const std::string path = LockPath(prefsPath);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        // The error code is not read: if the folder is still absent, the open below fails and
        // reports it.
        std::filesystem::create_directories(folder, ec);
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "cannot open \"" + path + "\": " + std::strerror(errno);
        return Result::Unavailable;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved first because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::HeldByAnother;
        error = "cannot lock \"" + path + "\": " + std::strerror(err);
        return Result::Unavailable;
    }
    _fd = fd;
    return Result::Held;
}

void PrefsLock::Unlock() {
    if (_fd < 0) return;
    ::close(_fd);  // closing the only descriptor releases the lock
    _fd = -1;
}

}  // namespace engine

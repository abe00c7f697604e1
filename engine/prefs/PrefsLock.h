#pragma once
// Tells a second copy of the game that it is second: the copy that uses a preference file holds an
// advisory lock on "<file>.lock" beside it for as long as it uses the file. The lock file itself is
// never deleted (deleting it would let two copies hold "the" lock at once). The system releases the
// lock when the process ends, however it ends.

#include <string>

namespace engine {

class PrefsLock {
  public:
    enum class Result { Held, HeldByAnother, Unavailable };

    PrefsLock() = default;
    ~PrefsLock();
    PrefsLock(const PrefsLock&) = delete;
    PrefsLock& operator=(const PrefsLock&) = delete;

    static std::string LockPath(const std::string& prefsPath);

    // Takes the lock for `prefsPath` without waiting (creating its folder and lock file if needed).
    // Unavailable (with `error`) when the lock file cannot be made, e.g. on a read-only disk.
    Result TryLock(const std::string& prefsPath, std::string& error);
    void Unlock();
    bool Held() const { return _fd >= 0; }

  private:
    int _fd = -1;
};

}  // namespace engine

/*
 * Holds integer, float and string settings in memory and moves them to and from one file. The
 * first call that needs the values loads them, trying for the file's lock before reading, because
 * the lock decides whether this process may write. Setters and deletions change the entries, mark
 * them dirty if something really changed, and then tell the observers. The entries go to disk only
 * in a save or in the repair of a damaged file during loading. One shared state object without
 * locking stands behind every call, so calls must not overlap on two threads.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsLock.h"

namespace engine {
namespace {

constexpr const char* FileName = "prefs";

struct Observer {
    int token;
    PlayerPrefs::WriteObserver observer;
};

// Everything the store remembers between calls. Until a load, `path` and `entries` are empty, and
// code that needs them goes through EnsureLoaded first.
struct PrefsState {
    std::string chosenPath;  // from SetFilePath
    std::string path;        // the file the loaded values came from
    bool loaded = false;
    // Means that memory holds something the file may lack. Setting an equal value leaves it alone,
    // so the save after it touches no file.
    bool dirty = false;
    // False when the file must be left as it is: another copy of the game holds its lock, or it
    // could not be read, or it is no regular file. Saves then keep the changes in memory only.
    bool writable = true;
    // Kept across reloads of the same path, so that no other copy of the game can take the file
    // between two loads.
    std::unique_ptr<PrefsLock> lock;
    std::string lockedPath;  // the file `lock` is held for
    PrefsEntries entries;
    std::vector<Observer> observers;
    // Counts up and is not wound back when an observer leaves, so a stale token matches nobody
    // else's subscription.
    int nextToken = 1;
};

// Built at the first call, so the store also works from the initializers of other static objects.
PrefsState& State() {
    static PrefsState state;
    return state;
}

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

std::string NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Reads the environment anew at each call when no path was chosen; the result is settled only once
// Load stores it in `path`.
std::string ResolvePath() {
    const PrefsState& s = State();
    return s.chosenPath.empty() ? PlayerPrefs::DefaultFilePath() : s.chosenPath;
}

void EnsureLoaded() {
    if (!State().loaded) PlayerPrefs::Load();
}

// Observers run in the order they subscribed. Because of the copy, one removed during this round
// is still called in it, and one added is first called for the next write. An observer that itself
// writes a preference starts a nested round.
void Notify(PrefsWrite::Kind kind, std::string key, std::string value) {
    const PrefsWrite write{kind, std::move(key), std::move(value)};
    // Observers may subscribe or unsubscribe while they run: dispatch over a copy.
    const std::vector<Observer> observers = State().observers;
    for (const Observer& o : observers) o.observer(write);
}

// Floats compare by bit pattern, so that 0 and -0 (and NaNs) count as the change they are on disk.
template <typename T>
bool Same(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float>) {
        // 0.0f is 0x00000000 and -0.0f is 0x80000000: equal under ==, different here. A NaN set
        // again with the same bits counts as unchanged, although NaN == NaN is false.
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    } else {
        return a == b;
    }
}

// T must be exactly one of the types PrefsValue holds, because both the stored type and the
// comparison follow from it.
template <typename T>
void Set(std::string_view key, T value) {
    EnsureLoaded();
    PrefsState& s = State();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) {
        s.entries.emplace(std::string(key), PrefsValue(std::move(value)));
        s.dirty = true;
    } else {
        // Null when the key holds another type: int 1 replaced by float 1 is a change even though
        // the numbers agree.
        const T* old = std::get_if<T>(&it->second);
        if (old == nullptr || !Same(*old, value)) s.dirty = true;
        it->second = std::move(value);
    }
}

// Null for a missing key and for a value of another type alike, which is how the getters come to
// their default. The pointer leads into the entry itself and must be used before the store changes
// again.
template <typename T>
const T* Find(std::string_view key) {
    EnsureLoaded();
    const PrefsEntries& entries = State().entries;
    const auto it = entries.find(key);
    return it == entries.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

const char* PrefsWriteKindName(PrefsWrite::Kind kind) {
    switch (kind) {
        case PrefsWrite::Kind::Int:
            return "Int";
        case PrefsWrite::Kind::Float:
            return "Float";
        case PrefsWrite::Kind::String:
            return "String";
        case PrefsWrite::Kind::DeleteKey:
            return "DeleteKey";
        case PrefsWrite::Kind::DeleteAll:
            return "DeleteAll";
    }
    // Reached only by a value outside the enumeration.
    return "Int";
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
    Notify(PrefsWrite::Kind::Int, std::string(key), PrefsFile::IntText(value));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* value = Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

// Observers get the text that the file would hold, so 0.1f reaches them as "0.1".
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
    Notify(PrefsWrite::Kind::Float, std::string(key), PrefsFile::FloatText(value));
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

// Observers get the string as it was given; escapes exist only in the file.
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
    Notify(PrefsWrite::Kind::String, std::string(key), std::string(value));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    EnsureLoaded();
    const PrefsEntries& entries = State().entries;
    return entries.find(key) != entries.end();
}

// Deleting a missing key leaves the store clean but is still announced.
void PlayerPrefs::DeleteKey(std::string_view key) {
    EnsureLoaded();
    PrefsState& s = State();
    const auto it = s.entries.find(key);
    if (it != s.entries.end()) {
        s.entries.erase(it);
        s.dirty = true;
    }
    Notify(PrefsWrite::Kind::DeleteKey, std::string(key), {});
}

void PlayerPrefs::DeleteAll() {
    EnsureLoaded();
    PrefsState& s = State();
    if (!s.entries.empty()) {
        s.entries.clear();
        s.dirty = true;
    }
    Notify(PrefsWrite::Kind::DeleteAll, {}, {});
}

// With nothing changed this returns true even where the file may not be written, since there is
// nothing to lose. `dirty` is cleared only after a successful write, which is what makes a later
// call try again.
bool PlayerPrefs::Save() {
    EnsureLoaded();
    PrefsState& s = State();
    if (!s.dirty) return true;
    // Said once, when the file was loaded.
    if (!s.writable) return false;
    std::string error;
    const bool saved = PrefsFile::WriteDurably(s.path, PrefsFile::Encode(s.entries), error);
    if (!saved) {
        Log::Error("PlayerPrefs: could not save the preferences to " + Quoted(s.path) + ": " + error);
        return false;
    }
    // A true result with a message means the new file is in place but its folder could not be
    // flushed.
    if (!error.empty()) Log::Warning("PlayerPrefs: " + Quoted(s.path) + " " + error);
    s.dirty = false;
    return true;
}

namespace {

// Returns true when this process may write the file: it holds the file's lock, or no lock can be
// had at all (a read-only disk, where saving fails anyway and says so).
bool TakeLock(PrefsState& s) {
    // A reload of the same file keeps the lock it has instead of letting go and competing for it
    // again.
    if (s.lock && s.lock->Held() && s.lockedPath == s.path) return true;
    s.lock = std::make_unique<PrefsLock>();
    // Stays empty unless the lock is won, so the next load tries again after either of the other
    // results.
    s.lockedPath.clear();
    std::string error;
    switch (s.lock->TryLock(s.path, error)) {
        case PrefsLock::Result::Held:
            s.lockedPath = s.path;
            // No other copy can be writing now: temporary files left beside the file are from crashes.
            PrefsFile::RemoveLeftoverTemps(s.path);
            return true;
        case PrefsLock::Result::HeldByAnother:
            return false;
        case PrefsLock::Result::Unavailable:
            return true;
    }
    return true;
}

// Takes over after strict decoding has failed and left no entries. `reason` is the strict
// decoder's message, and the recovery only adds how many problems there are besides.
void LoadDamaged(PrefsState& s, const std::string& bytes, const std::string& reason) {
    PrefsFile::Recovery recovery = PrefsFile::Recover(bytes);
    s.entries = std::move(recovery.entries);
    const std::size_t kept = s.entries.size();
    std::string what = reason;
    // The reason already stands for one problem: with 3 found, the log says "2 more problems".
    if (recovery.problems > 1) what += "; " + std::to_string(recovery.problems - 1) + " more problems";
    const std::string damaged =
        "PlayerPrefs: the preference file " + Quoted(s.path) + " is damaged (" + what + ")";
    const std::string keptText = std::to_string(kept) + (kept == 1 ? " entry" : " entries");

    if (!s.writable) {
        Log::Error(damaged + "; another copy of the game has it, so it is left as it is and the " + keptText +
                   " that could be read are used.");
        return;
    }
    // Moving the file aside makes the report happen once, and keeps the damaged data for whoever
    // wants to look at it; the entries that could be read are written back at once.
    std::string aside;
    std::string moveError;
    if (!PrefsFile::MoveAside(s.path, aside, moveError)) {
        Log::Error(damaged + " and could not be moved aside (" + moveError + "); the " + keptText +
                   " that could be read are used.");
        return;
    }
    // Nothing is written back here, so the path stays free and the next load finds a missing file,
    // which is an empty store.
    if (kept == 0) {
        Log::Error(damaged + "; it was moved to " + Quoted(aside) + " and the preferences start empty.");
        return;
    }
    std::string writeError;
    const bool written = PrefsFile::WriteDurably(s.path, PrefsFile::Encode(s.entries), writeError);
    // The original has just been moved away, so these entries now exist under the preference path
    // only in memory.
    if (!written) s.dirty = true;  // the next save tries again
    Log::Error(damaged + "; it was moved to " + Quoted(aside) + ", and the " + keptText +
               " that could be read " +
               (written ? "were written back." : "are kept (writing them back failed: " + writeError + ")."));
}

}  // namespace

// Also serves as the reload: whatever was in memory is gone before the file is looked at.
void PlayerPrefs::Load() {
    PrefsState& s = State();
    s.path = ResolvePath();
    s.entries.clear();
    s.dirty = false;
    // Set before the outcome is known, so a file that cannot be read is tried and reported once,
    // not at every later call.
    s.loaded = true;
    s.writable = TakeLock(s);
    if (!s.writable) {
        Log::Warning("PlayerPrefs: another copy of the game is using the preference file " + Quoted(s.path) +
                     "; this one reads it but never writes it, so what changes here lasts until it ends.");
    }

    std::string bytes;
    std::string reason;
    switch (PrefsFile::Read(s.path, bytes, reason)) {
        case PrefsFile::ReadResult::Missing:
            return;
        case PrefsFile::ReadResult::NotAFile:
            s.writable = false;
            Log::Error(
                "PlayerPrefs: " + Quoted(s.path) +
                " is not a regular file; the game leaves it alone and runs on defaults, saving nothing.");
            return;
        case PrefsFile::ReadResult::Unreadable:
            s.writable = false;
            Log::Error("PlayerPrefs: the preference file " + Quoted(s.path) + " cannot be read (" + reason +
                       "); the game leaves it alone and runs on defaults, saving nothing.");
            return;
        case PrefsFile::ReadResult::Read:
            // On failure Decode has emptied the entries and set the reason; the same bytes then go
            // through recovery.
            if (PrefsFile::Decode(bytes, s.entries, reason)) return;
            LoadDamaged(s, bytes, reason);
            return;
        case PrefsFile::ReadResult::TooLarge:
            // No bytes are passed on, so recovery finds no entries and the oversized file is moved
            // aside whole.
            LoadDamaged(s, {}, reason);
            return;
    }
}

// Only forgets the old file; the new one is opened and locked at the next use. Observers stay
// subscribed.
void PlayerPrefs::SetFilePath(std::string path) {
    PrefsState& s = State();
    if (s.loaded && s.dirty) {
        Log::Warning("PlayerPrefs: unsaved changes to " + Quoted(s.path) + " were dropped.");
    }
    s.chosenPath = std::move(path);
    s.path.clear();
    s.lock.reset();
    s.lockedPath.clear();
    s.entries.clear();
    s.dirty = false;
    s.loaded = false;
}

// Does not load anything, so asking for the path neither reads the file nor takes its lock.
std::string PlayerPrefs::FilePath() {
    const PrefsState& s = State();
    return s.loaded ? s.path : ResolvePath();
}

std::string PlayerPrefs::DefaultFilePath() {
    const std::string fromEnv = NonEmptyEnv("SHAPES_PREFS");
    if (!fromEnv.empty()) return fromEnv;
    // The game's data folder (XDG data home) holds the file.
    return Application::PersistentDataPath() + "/" + FileName;
}

int PlayerPrefs::AddWriteObserver(WriteObserver observer) {
    PrefsState& s = State();
    const int token = s.nextToken++;
    s.observers.push_back({token, std::move(observer)});
    return token;
}

// An unknown or already removed token does nothing.
void PlayerPrefs::RemoveWriteObserver(int token) {
    auto& observers = State().observers;
    std::erase_if(observers, [&](const Observer& o) { return o.token == token; });
}

// Drops unsaved changes without a warning, and tokens start again at 1, so one from before the
// reset may match a new observer.
void PlayerPrefs::ResetForTests() {
    State() = PrefsState{};
}

}  // namespace engine

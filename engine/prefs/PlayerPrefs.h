#pragma once
// The key-value preference store: integer, float and string values by key, kept in one file.
//
// Where the file is, first match wins:
//   1. the path given to SetFilePath (the command line's --prefs PATH);
//   2. the environment variable SHAPES_PREFS, when it is set and not empty;
//   3. $XDG_DATA_HOME/shapes-game/prefs, when XDG_DATA_HOME is an absolute path;
//   4. ~/.local/share/shapes-game/prefs.
// The path is settled when the store is first used, so the environment may be set up before that.
//
// Loading is lazy (the first call of any operation) or explicit (Load). Changes live in memory until
// Save, which replaces the file durably (see PrefsFile.h). A missing file is an empty store. Nothing
// here throws; each of these is reported with one log line naming the file:
//   - a damaged file (read, but not as a save writes it): the entries that can still be read are
//     kept, the original is renamed aside to "<file>.damaged-<timestamp>" (never deleted) and the
//     kept entries are written back at once;
//   - a file that cannot be read (permissions, an I/O error) or a path that is no regular file (a
//     folder, a pipe): left alone; the store starts empty and never writes to it;
//   - another copy of the game using the same file (it holds "<file>.lock", see PrefsLock.h): this
//     one reads the file but never writes it; its changes last until it ends.
// Save returns false without a new log line in the last two cases.
//
// Each key holds one value of one type; setting a value of another type replaces it. Reading a key
// with the wrong type's getter returns the default, as reading a missing key does.
//
// Main thread only, like the rest of the engine.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// One call of a writing operation, as the write observers see it.
struct PrefsWrite {
    enum class Kind { Int, Float, String, DeleteKey, DeleteAll };
    Kind kind;
    std::string key;    // empty for DeleteAll
    std::string value;  // the value as text (floats in their shortest exact form); empty for deletions
};

const char* PrefsWriteKindName(PrefsWrite::Kind kind);

class PlayerPrefs {
  public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store to its file if anything changed since the last load or save. Returns false (and
    // logs an error naming the file) when the file could not be written; the values stay in memory
    // and the next Save tries again.
    static bool Save();
    // Reads the file now, dropping unsaved changes.
    static void Load();

    // Chooses the file; an empty path goes back to the environment and the default. The store is
    // read from the new file at its next use; unsaved changes to the old file are dropped (with a
    // warning).
    static void SetFilePath(std::string path);
    // The file in use, or the one that the next use will load.
    static std::string FilePath();
    // The file chosen by the environment and the default rules alone (2 to 4 above).
    static std::string DefaultFilePath();

    // Observers hear every call of a writing operation (Set*, DeleteKey, DeleteAll), whether or not it
    // changed a value, after the change. They may add or remove observers while they run.
    using WriteObserver = std::function<void(const PrefsWrite&)>;
    static int AddWriteObserver(WriteObserver observer);
    static void RemoveWriteObserver(int token);

    // Forgets everything in memory: values, the chosen path and the observers. Files are untouched.
    static void ResetForTests();
};

}  // namespace engine

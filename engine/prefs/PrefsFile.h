#pragma once
// The preference file on disk: its text format, reading it, and replacing it so that a crash at any
// moment leaves either the old file or the new one, never a mixture.
//
// Format: UTF-8 text, one record per line, each line ending in "\n", fields separated by one tab.
//
//   shapes-game-prefs 1         header: magic words and format version
//   i <TAB> key <TAB> -12       32-bit signed integer, decimal
//   f <TAB> key <TAB> 0.25      32-bit float, the shortest text that reads back to the same value
//   s <TAB> key <TAB> text      string
//   end <TAB> 3                 trailer: the number of entries above; nothing may follow it
//
// Entries are sorted by key, and a key occurs once. Keys and values are escaped: "\\" for a backslash,
// "\t", "\n", "\r", and "\xHH" (two hex digits) for any other control byte (below 0x20, and 0x7F). All
// other bytes (quotes, '=', UTF-8 sequences) are written as they are, so the file stays readable. The
// trailer makes a file cut short at a line boundary as detectable as one cut in the middle of a line.
// Decoding accepts exactly what encoding writes; anything else is a damaged file.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefsValue = std::variant<int, float, std::string>;
using PrefsEntries = std::map<std::string, PrefsValue, std::less<>>;

class PrefsFile {
  public:
    static constexpr std::string_view Header = "shapes-game-prefs 1";

    static std::string Encode(const PrefsEntries& entries);
    // On failure `entries` is left empty and `error` says what is wrong and on which line.
    static bool Decode(std::string_view text, PrefsEntries& entries, std::string& error);

    // What can still be read from a damaged text: every complete entry line that decodes, the first
    // of a key that occurs twice. Windows line ends and a byte-order mark are tolerated; a last line
    // without its line end is not kept (its value may have lost digits); nothing is kept from a file
    // of another format version.
    struct Recovery {
        PrefsEntries entries;
        int problems = 0;
        std::string firstProblem;  // with its line number
    };
    static Recovery Recover(std::string_view text);

    static std::string Escape(std::string_view raw);
    // False for a dangling backslash, an unknown escape, bad hex digits, or a raw control byte.
    static bool Unescape(std::string_view escaped, std::string& raw);

    // Value texts as the file (and the write observers) show them.
    static std::string IntText(int value);
    static std::string FloatText(float value);

    // File operations. Errors are returned as text for the caller's log line; nothing here logs.
    //   Missing     nothing at the path
    //   NotAFile    a folder, a pipe, a device...: neither read nor touched
    //   Unreadable  a file that cannot be opened or read (permissions, an I/O error)
    //   TooLarge    larger than MaximumFileSize: not preferences, so damaged
    enum class ReadResult { Read, Missing, NotAFile, Unreadable, TooLarge };
    static constexpr std::size_t MaximumFileSize = 16u * 1024u * 1024u;
    static ReadResult Read(const std::string& path, std::string& bytes, std::string& error);

    // A save writes "<path>.tmp-<process>-<n>", created new (never opened through a link), in the same
    // folder so that the rename is atomic. A leftover one (from a crash before the rename) is never
    // read; RemoveLeftoverTemps deletes them, for the one process that holds the file's lock.
    static std::string TempPrefix(const std::string& path);
    static void RemoveLeftoverTemps(const std::string& path);
    // Creates the folder if needed, writes a new temporary file, flushes it to disk, renames it over
    // `path` and flushes the folder. On failure the old file at `path` is untouched.
    static bool WriteDurably(const std::string& path, std::string_view bytes, std::string& error);
    // Runs inside WriteDurably after the temporary file is on disk and before the rename, so that
    // tests can end the process there as a crash would. Empty by default.
    static void SetBeforeRenameHookForTests(std::function<void()> hook);

    // Renames `path` to "<path>.damaged-<UTC timestamp>" (with "-2", "-3"... if that name is taken).
    // The damaged file is kept for inspection, never deleted.
    static bool MoveAside(const std::string& path, std::string& asidePath, std::string& error);
};

}  // namespace engine

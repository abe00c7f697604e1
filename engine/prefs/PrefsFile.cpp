/*
 * Turns preference entries into line-based text and back, and reads, replaces and sets aside the
 * file that holds it. Encoding writes a header, one tab-separated line per entry and an end line
 * with their count. Decoding gives up at the first mismatch and returns no entries, while recovery
 * walks the same lines and keeps what still parses. Escaping keeps tabs and line ends out of keys
 * and strings, so both readers can split lines and fields without looking inside them. Writing
 * goes through a temporary file and a rename, so the preference path never names a half-written
 * file.
 */
#include "engine/prefs/PrefsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view EndTag = "end";

// Takes an unsigned char because a plain char may be signed: a UTF-8 byte such as 0xC3 would then
// be negative and pass for a control character.
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Accepts both letter cases, though Escape writes capitals only; -1 marks any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Relies on the order of the alternatives in PrefsValue: int, float, string. Reordering them would
// write wrong tags, and ParseEntry would then misread the file.
char TypeTag(const PrefsValue& value) {
    switch (value.index()) {
        case 0:
            return 'i';
        case 1:
            return 'f';
        default:
            return 's';
    }
}

// Numbers need no escaping, since their text holds neither tabs nor line ends nor backslashes.
std::string ValueText(const PrefsValue& value) {
    if (const int* i = std::get_if<int>(&value)) return PrefsFile::IntText(*i);
    if (const float* f = std::get_if<float>(&value)) return PrefsFile::FloatText(*f);
    return PrefsFile::Escape(std::get<std::string>(value));
}

// The whole field must be the number: no sign prefix '+', no spaces, no trailing characters.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    std::from_chars_result r{};
    if constexpr (std::is_floating_point_v<T>) {
        r = std::from_chars(text.data(), end, out, std::chars_format::general);
    } else {
        r = std::from_chars(text.data(), end, out);
    }
    // Both halves matter: "12x" converts without an error but stops at the 'x', and a number too
    // large for T consumes all its digits but sets an error.
    return r.ec == std::errc() && r.ptr == end;
}

// Gives one field more than there are tabs, empty ones included: "s\tname\t" yields "s", "name"
// and "", which is how an empty string value survives.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

std::string LineError(std::size_t lineNumber, std::string_view what) {
    return "line " + std::to_string(lineNumber) + ": " + std::string(what);
}

std::string ErrnoText(std::string_view what, int err) {
    return std::string(what) + ": " + std::strerror(err);
}

// A write may take only part of the bytes: of 10, 4 may go out first and the loop offers the other
// 6. On false, errno still tells why, so the caller must read it before any other system call.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal interrupted the call before anything was written; the same bytes are
            // offered again.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A bare file name has no parent, so "prefs" gives "." and "/a/prefs" gives "/a".
std::string FolderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Runs in WriteDurably between closing the temporary file and renaming it, the moment when both
// old and new contents are on disk.
std::function<void()>& BeforeRenameHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void PrefsFile::SetBeforeRenameHookForTests(std::function<void()> hook) {
    BeforeRenameHook() = std::move(hook);
}

// The result holds no control characters, so a key or value can never break its line or field.
// Bytes from 0x80 up pass through unchanged, which leaves UTF-8 text readable in the file.
std::string PrefsFile::Escape(std::string_view raw) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(raw.size());
    for (const char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (IsControl(c)) {
                    // Always two digits, so that the reader knows where the escape ends: byte 0x1F
                    // becomes \x1F, byte 0x01 becomes \x01.
                    out += "\\x";
                    out += Hex[c >> 4];
                    out += Hex[c & 0x0F];
                } else {
                    out += ch;
                }
        }
    }
    return out;
}

// Reverses Escape and refuses what Escape never leaves behind, such as a raw control character or
// an unknown escape. After false, `raw` may hold the part converted so far.
bool PrefsFile::Unescape(std::string_view escaped, std::string& raw) {
    raw.clear();
    raw.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const char ch = escaped[i];
        if (IsControl(static_cast<unsigned char>(ch))) return false;
        if (ch != '\\') {
            raw += ch;
            continue;
        }
        // A backslash as the last character has nothing to escape.
        if (++i == escaped.size()) return false;
        switch (escaped[i]) {
            case '\\':
                raw += '\\';
                break;
            case 't':
                raw += '\t';
                break;
            case 'n':
                raw += '\n';
                break;
            case 'r':
                raw += '\r';
                break;
            case 'x': {
                // `i` stands on the 'x' and two digits must follow. In "\x1F" it is 1 and 1 + 2 =
                // 3 is the last index of 4 characters; in "\x1" the size is 3, so the escape is
                // refused.
                if (i + 2 >= escaped.size()) return false;
                const int hi = HexDigit(escaped[i + 1]);
                const int lo = HexDigit(escaped[i + 2]);
                if (hi < 0 || lo < 0) return false;
                raw += static_cast<char>(hi * 16 + lo);
                // Skips the two digits; the loop's own step then moves past the second one.
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

std::string PrefsFile::IntText(int value) {
    return std::to_string(value);
}

// to_chars without a precision gives the shortest text that reads back as the same float, 0.1f as
// "0.1", and ignores the locale, so the decimal point never turns into a comma. No float comes
// near 64 characters in this form.
std::string PrefsFile::FloatText(float value) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

// One integer entry `lives` of 3 gives the header line, "i\tlives\t3" and "end\t1", each with its
// line end. The count lets a reader notice lost lines, and the end line itself shows that the file
// is complete.
std::string PrefsFile::Encode(const PrefsEntries& entries) {
    std::string out;
    out += Header;
    out += '\n';
    for (const auto& [key, value] : entries) {
        out += TypeTag(value);
        out += '\t';
        out += Escape(key);
        out += '\t';
        out += ValueText(value);
        out += '\n';
    }
    out += EndTag;
    out += '\t';
    out += std::to_string(entries.size());
    out += '\n';
    return out;
}

namespace {

// One entry line ("i\tkey\t12"); false and `error` for anything that encoding never writes.
bool ParseEntry(std::string_view line, std::string& key, PrefsValue& value, std::string& error) {
    const std::vector<std::string_view> fields = SplitTabs(line);
    // Since tabs inside keys and values are escaped, a sound entry has exactly two real ones.
    if (fields.size() != 3 || fields[0].size() != 1) {
        error = "not an entry (expected type, key and value)";
        return false;
    }
    if (!PrefsFile::Unescape(fields[1], key)) {
        error = "bad escape in the key";
        return false;
    }
    // `value` is set only after its field has parsed whole, so a failure never leaves half a value
    // in it.
    switch (fields[0][0]) {
        case 'i': {
            int i = 0;
            if (!ParseNumber(fields[2], i)) {
                error = "bad integer value";
                return false;
            }
            value = i;
            return true;
        }
        case 'f': {
            float f = 0.0f;
            if (!ParseNumber(fields[2], f)) {
                error = "bad float value";
                return false;
            }
            value = f;
            return true;
        }
        case 's': {
            std::string text;
            if (!PrefsFile::Unescape(fields[2], text)) {
                error = "bad escape in the value";
                return false;
            }
            value = std::move(text);
            return true;
        }
        default:
            error = "unknown entry type";
            return false;
    }
}

// "end\t3": true with the count when the line is a trailer (even one with a bad count).
bool IsEndLine(std::string_view line) {
    const std::vector<std::string_view> fields = SplitTabs(line);
    // Cannot be taken for an entry, which has three fields and a type of one character, so even a
    // key named "end" is no trouble.
    return fields.size() == 2 && fields[0] == EndTag;
}

// The header up to and including its first space. A first line that starts with it but differs
// later is reported as another format version, not as a foreign file.
std::string_view MagicWords() {
    return PrefsFile::Header.substr(0, PrefsFile::Header.find(' ') + 1);
}

}  // namespace

// All or nothing: on false `entries` is empty and `error` names the first problem, with its line
// where there is one.
bool PrefsFile::Decode(std::string_view text, PrefsEntries& entries, std::string& error) {
    entries.clear();
    // Clears the entries read so far, so that no caller can take a partial store for a whole one.
    const auto fail = [&](std::string message) {
        entries.clear();
        error = std::move(message);
        return false;
    };
    if (text.empty()) return fail("the file is empty");

    std::size_t pos = 0;
    std::size_t lineNumber = 0;
    // Returns false at the end of the text; a last line without its "\n" is a cut-off file.
    std::string_view line;
    bool cutOff = false;
    const auto nextLine = [&]() {
        if (pos >= text.size()) return false;
        ++lineNumber;
        const std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) {
            cutOff = true;
            line = text.substr(pos);
            pos = text.size();
            return true;
        }
        line = text.substr(pos, nl - pos);
        pos = nl + 1;
        return true;
    };

    // The result can be ignored because the text is known not to be empty.
    nextLine();
    if (cutOff) return fail(LineError(lineNumber, "the header is cut off (no line end)"));
    if (line != Header) {
        if (line.substr(0, MagicWords().size()) == MagicWords()) {
            return fail(LineError(lineNumber, "unsupported format version \"" +
                                                  std::string(line.substr(MagicWords().size())) + "\""));
        }
        return fail(LineError(lineNumber, "not a preference file header"));
    }

    while (nextLine()) {
        if (cutOff) return fail(LineError(lineNumber, "the line is cut off (no line end)"));
        if (IsEndLine(line)) {
            std::size_t count = 0;
            if (!ParseNumber(SplitTabs(line)[1], count))
                return fail(LineError(lineNumber, "bad entry count"));
            // Keys are unique at this point, so the size of `entries` is the number of entry lines
            // read.
            if (count != entries.size()) {
                return fail(LineError(lineNumber, "the end line counts " + std::to_string(count) +
                                                      " entries but the file holds " +
                                                      std::to_string(entries.size())));
            }
            // The end line must be the last thing in the file; even one empty line after it is
            // refused.
            if (pos != text.size()) return fail(LineError(lineNumber + 1, "data after the end line"));
            return true;
        }
        std::string key;
        PrefsValue value;
        std::string problem;
        if (!ParseEntry(line, key, value, problem)) return fail(LineError(lineNumber, problem));
        if (entries.find(key) != entries.end()) {
            return fail(LineError(lineNumber, "the key \"" + Escape(key) + "\" occurs twice"));
        }
        entries.emplace(std::move(key), std::move(value));
    }
    // Every line was sound, but without the end line there is no telling how many are gone.
    return fail("the file is cut short (no end line)");
}

// Goes through the text with Decode's rules but notes each problem and carries on. One fault may
// count more than once: if one of 3 entry lines is bad, that is a problem, and the end line's 3
// against the 2 kept is another.
PrefsFile::Recovery PrefsFile::Recover(std::string_view text) {
    Recovery r;
    const auto problem = [&](std::size_t lineNumber, std::string what) {
        // Only the first problem keeps its text, the rest are just counted. Line number 0 stands
        // for the file as a whole.
        if (r.problems++ == 0) r.firstProblem = lineNumber > 0 ? LineError(lineNumber, what) : what;
    };
    if (text.empty()) {
        problem(0, "the file is empty");
        return r;
    }
    // Editors add these; they damage no entry.
    static constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(ByteOrderMark)) {
        problem(1, "a byte-order mark before the header");
        text.remove_prefix(ByteOrderMark.size());
    }

    std::size_t pos = 0;
    std::size_t lineNumber = 0;
    bool sawEnd = false;
    while (pos < text.size()) {
        ++lineNumber;
        const std::size_t nl = text.find('\n', pos);
        const bool cutOff = nl == std::string_view::npos;
        std::string_view line = cutOff ? text.substr(pos) : text.substr(pos, nl - pos);
        pos = cutOff ? text.size() : nl + 1;
        // A carriage return inside a value is written as an escape, so a raw one at the end of a
        // line is never data.
        if (line.ends_with('\r')) {
            problem(lineNumber, "a Windows line end");
            line.remove_suffix(1);
        }

        if (lineNumber == 1) {
            if (line == Header) continue;
            if (line.substr(0, MagicWords().size()) == MagicWords()) {
                // Another version's entries may mean something else: none of them is trusted.
                problem(lineNumber, "unsupported format version \"" +
                                        std::string(line.substr(MagicWords().size())) + "\"");
                r.entries.clear();
                return r;
            }
            problem(lineNumber, "not a preference file header");
            // The header may be what is damaged: the line is tried as an entry.
        }
        if (IsEndLine(line)) {
            std::size_t count = 0;
            // Compares with the entries kept, not with the lines seen, so a skipped or repeated
            // entry shows up here too.
            if (!ParseNumber(SplitTabs(line)[1], count) || count != r.entries.size()) {
                problem(lineNumber, "the end line does not count the entries above it");
            }
            if (cutOff) problem(lineNumber, "no line end after the end line");
            sawEnd = true;
            // Reading goes on, so sound entries below an end line are kept as well, each such line
            // counting as a problem.
            continue;
        }
        if (sawEnd) problem(lineNumber, "data after the end line");
        // A last line without its line end may have lost the end of its value ("12" cut to "1").
        if (cutOff) {
            problem(lineNumber, "the line is cut off (no line end)");
            break;
        }
        std::string key;
        PrefsValue value;
        std::string what;
        if (!ParseEntry(line, key, value, what)) {
            if (lineNumber > 1) problem(lineNumber, what);
            continue;
        }
        if (r.entries.find(key) != r.entries.end()) {
            problem(lineNumber, "the key \"" + Escape(key) + "\" occurs twice (the first is kept)");
            continue;
        }
        r.entries.emplace(std::move(key), std::move(value));
    }
    if (!sawEnd) problem(0, "the file is cut short (no end line)");
    return r;
}

// `bytes` is filled only when the result is Read. Missing sets no error text, because a file that
// does not exist yet is normal.
PrefsFile::ReadResult PrefsFile::Read(const std::string& path, std::string& bytes, std::string& error) {
    bytes.clear();
    // Non-blocking, so that a pipe planted at the path cannot hang the game; only a regular file is
    // read at all.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR: a part of the path is a file, so there is no preference file either.
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        error = ErrnoText("cannot open it", errno);
        return ReadResult::Unreadable;
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "it is not a regular file";
        ::close(fd);
        return ReadResult::NotAFile;
    }
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = ErrnoText("cannot read it", errno);
            ::close(fd);
            bytes.clear();
            return ReadResult::Unreadable;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        // Checked after each block rather than from the reported size, so a file that grows during
        // reading is caught too; memory goes at most one block past the limit.
        if (bytes.size() > MaximumFileSize) {
            error = "it is larger than " + std::to_string(MaximumFileSize) + " bytes";
            ::close(fd);
            bytes.clear();
            return ReadResult::TooLarge;
        }
    }
    ::close(fd);
    return ReadResult::Read;
}

std::string PrefsFile::TempPrefix(const std::string& path) {
    return path + ".tmp-";
}

// Call it only while holding the file's lock: the names carry a process id but are matched by
// prefix alone, so another writer's unfinished file would go as well.
void PrefsFile::RemoveLeftoverTemps(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code ec;
    // If the folder cannot be opened, the iterator starts at its end and nothing is removed.
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), ec)) {
        if (!entry.path().filename().string().starts_with(prefix)) continue;
        // unlink removes a planted link itself, never what it points at.
        ::unlink(entry.path().c_str());
    }
}

// True means the new contents are at the path, and `error` may still carry a warning about the
// folder. False means the file at the path was not replaced. `error` is not cleared on success, so
// the caller passes an empty one.
bool PrefsFile::WriteDurably(const std::string& path, std::string_view bytes, std::string& error) {
    const std::string folder = FolderOf(path);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the folder \"" + folder + "\": " + ec.message();
        return false;
    }

    // A name of this process's own, created fresh: never another writer's file, and never through a
    // link planted at a guessable name.
    static unsigned counter = 0;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // Sits beside the target because a rename works only within one file system. For path
        // "prefs" in process 4242 the first name is "prefs.tmp-4242-1"; the counter keeps later
        // saves of the same process apart.
        temp = TempPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a taken name is worth another try; a full disk or missing permission would fail the
        // same way each time.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = ErrnoText("cannot create \"" + temp + "\"", errno);
        return false;
    }
    const auto abandon = [&](std::string message) {
        error = std::move(message);
        ::unlink(temp.c_str());
        return false;
    };
    if (!WriteAll(fd, bytes)) {
        // Saved first, because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        return abandon(ErrnoText("cannot write \"" + temp + "\"", err));
    }
    // The data must be on disk before the rename makes it the current file; otherwise a power cut
    // could leave the new name pointing at an empty file.
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return abandon(ErrnoText("cannot flush \"" + temp + "\" to disk", err));
    }
    // Some file systems, network ones above all, report a failed write only at close, so this must
    // be checked before the rename.
    if (::close(fd) != 0) return abandon(ErrnoText("cannot close \"" + temp + "\"", errno));
    if (BeforeRenameHook()) BeforeRenameHook()();
    // Replaces an existing file in one step: whoever opens the path gets the old contents or the
    // new, both whole.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        return abandon(ErrnoText("cannot rename \"" + temp + "\" to \"" + path + "\"", errno));
    }

    // Flushing the folder makes the rename itself durable. The new file is in place whatever happens
    // here, so a failure is reported but the save counts as done.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        error = ErrnoText("saved, but cannot open the folder \"" + folder + "\" to flush it", errno);
        return true;
    }
    // EINVAL means that this file system cannot flush a folder at all, which is not worth a
    // warning at every save.
    if (::fsync(dirFd) != 0 && errno != EINVAL) {
        error = ErrnoText("saved, but cannot flush the folder \"" + folder + "\"", errno);
    }
    ::close(dirFd);
    return true;
}

// Renames within the same folder, so the data is not copied. `asidePath` is set only on success;
// on failure the file stays where it is.
bool PrefsFile::MoveAside(const std::string& path, std::string& asidePath, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // UTC keeps the names in order of time when the clock changes for summer or the device moves
    // to another zone.
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = path + ".damaged-" + stamp;

    for (int attempt = 1; attempt <= 1000; ++attempt) {
        // The first try has no number; files damaged within the same second get "-2", "-3" and so
        // on.
        const std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        struct stat st {};
        // Rename would silently replace an existing file, so a taken name is skipped. lstat also
        // sees a link whose target is gone.
        if (::lstat(candidate.c_str(), &st) == 0) continue;
        if (::rename(path.c_str(), candidate.c_str()) != 0) {
            error = ErrnoText("cannot rename it to \"" + candidate + "\"", errno);
            return false;
        }
        asidePath = candidate;
        return true;
    }
    error = "every name \"" + base + "-N\" is taken";
    return false;
}

}  // namespace engine

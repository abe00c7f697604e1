#pragma once
// Seeded damage for fuzz tests: turns a good input into a nearby bad one, the way a disk, an editor,
// a cut download or a hostile hand would. The same seed gives the same inputs on every run.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace engine::testing_fuzz {

class Mutator {
  public:
    explicit Mutator(std::uint32_t seed) : _random(seed) {}

    // 1 to 4 mutations of `input`.
    std::string Mutate(std::string_view input) {
        std::string out(input);
        const int count = Between(1, 4);
        for (int i = 0; i < count; ++i) MutateOnce(out);
        return out;
    }

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }
    std::size_t Index(std::size_t size) {
        return size == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, size - 1)(_random);
    }
    char AnyByte() { return static_cast<char>(Between(0, 255)); }
    // Bytes that parsers treat specially more often than chance would give them.
    char InterestingByte() {
        static constexpr char Bytes[] = {'\0', '\t', '\n',   '\r',   '\\',   '"',   ' ', ',',
                                         ':',  '{',  '}',    '[',    ']',    '-',   '.', 'e',
                                         '0',  '9',  '\x7f', '\x80', '\xc3', '\xff'};
        return Bytes[Index(sizeof Bytes)];
    }

  private:
    void MutateOnce(std::string& s) {
        switch (Between(0, 9)) {
            case 0:  // flip one bit
                if (!s.empty()) s[Index(s.size())] ^= static_cast<char>(1 << Between(0, 7));
                break;
            case 1:  // replace a byte
                if (!s.empty()) s[Index(s.size())] = Between(0, 1) ? AnyByte() : InterestingByte();
                break;
            case 2:  // insert bytes
                s.insert(Index(s.size() + 1), std::string(static_cast<std::size_t>(Between(1, 3)),
                                                          Between(0, 1) ? AnyByte() : InterestingByte()));
                break;
            case 3: {  // delete a run of bytes
                if (s.empty()) break;
                const std::size_t at = Index(s.size());
                s.erase(at, static_cast<std::size_t>(Between(1, 16)));
                break;
            }
            case 4:  // cut short
                s.resize(Index(s.size() + 1));
                break;
            case 5: {  // repeat a run (a duplicated line or member)
                if (s.empty()) break;
                const std::size_t at = Index(s.size());
                const std::string run = s.substr(at, static_cast<std::size_t>(Between(1, 40)));
                s.insert(Index(s.size() + 1), run);
                break;
            }
            case 6: {  // Windows line ends
                std::string crlf;
                crlf.reserve(s.size() + s.size() / 8);
                for (const char c : s) {
                    if (c == '\n') crlf += '\r';
                    crlf += c;
                }
                s = std::move(crlf);
                break;
            }
            case 7:  // a byte-order mark
                s.insert(0, "\xEF\xBB\xBF");
                break;
            case 8: {  // swap two runs
                if (s.size() < 4) break;
                const std::size_t a = Index(s.size() / 2), b = s.size() / 2 + Index(s.size() / 2);
                const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(Between(1, 12)), b - a);
                for (std::size_t i = 0; i < n && b + i < s.size(); ++i) std::swap(s[a + i], s[b + i]);
                break;
            }
            default: {  // a long or huge number in place of a digit
                const std::size_t digit = s.find_first_of("0123456789", Index(s.size() + 1));
                if (digit != std::string::npos)
                    s.replace(digit, 1, Between(0, 1) ? "99999999999999999999" : "-1e39");
                break;
            }
        }
    }

    std::mt19937 _random;
};

}  // namespace engine::testing_fuzz

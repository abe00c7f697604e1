/*
 * Wraps text line by line: WordWrap finds each newline, asks BreakLine for a cut while the rest of
 * the line is wider than the width, and skips the white space at the cut. Pieces are joined with
 * newlines, and empty lines inside the text survive. A final trim removes white space from both
 * ends of the whole result.
 */
#include "QuillfernLib/StandardClassesExtended/StringExtendetMethods.h"

#include <cctype>

namespace QuillfernLib::StandardClassesExtended {

const std::string StringExtendetMethods::Newline = "\n";

namespace {
bool IsWhite(char c) {
    // The cast is needed because std::isspace is undefined for negative char values other than
    // EOF.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsWhite(s[b])) ++b;
    while (e > b && IsWhite(s[e - 1])) --e;
    return s.substr(b, e - b);
}
}  // namespace

std::string StringExtendetMethods::WordWrap(const std::string& text, int width) {
    if (width <= 0) return text;
    std::string out;
    const std::size_t length = text.size();
    std::size_t next = 0;
    for (std::size_t pos = 0; pos < length; pos = next) {
        std::size_t eol = text.find(Newline, pos);
        if (eol == std::string::npos) {
            next = eol = length;
        } else {
            next = eol + Newline.size();
        }
        if (eol > pos) {
            do {
                std::size_t len = eol - pos;
                if (len > static_cast<std::size_t>(width)) {
                    // The length is 0 when only white space precedes the cut; the skip below then
                    // moves pos on, so the loop still ends.
                    len = static_cast<std::size_t>(BreakLine(text, static_cast<int>(pos), width));
                }
                out.append(text, pos, len);
                out += Newline;
                pos += len;
                while (pos < eol && IsWhite(text[pos])) ++pos;
            } while (eol > pos);
        } else {
            out += Newline;
        }
    }
    return Trim(out);
}

int StringExtendetMethods::BreakLine(const std::string& text, int pos, int max) {
    // The look-back starts at the character just after the piece, so that a piece of exactly `max`
    // characters followed by a space stays whole ("aaa bbb ccc" at 7 gives "aaa bbb" and "ccc").
    const int last = static_cast<int>(text.size()) - 1 - pos;
    int i = max < last ? max : last;
    while (i >= 0 && !IsWhite(text[static_cast<std::size_t>(pos + i)])) --i;
    // No white space fits, so the word is cut: "abcdef" at 4 gives "abcd" and "ef".
    if (i < 0) return max;
    while (i >= 0 && IsWhite(text[static_cast<std::size_t>(pos + i)])) --i;
    return i + 1;
}

}  // namespace QuillfernLib::StandardClassesExtended

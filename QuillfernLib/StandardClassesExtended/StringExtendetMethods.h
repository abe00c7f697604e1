#pragma once
// Word wrapping of text.

#include <string>

namespace QuillfernLib::StandardClassesExtended {

class StringExtendetMethods {
  public:
    static const std::string Newline;

    // Lines cut at white space to at most `width` characters; a word longer than that is cut hard.
    // A width of 0 or less returns the text unchanged.
    static std::string WordWrap(const std::string& text, int width);
    // Length of the line that starts at `pos`, at most `max`: up to the last white space that lets the
    // piece fit, or `max` when there is none.
    static int BreakLine(const std::string& text, int pos, int max);
};

}  // namespace QuillfernLib::StandardClassesExtended

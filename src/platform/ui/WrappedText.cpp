/*
 * Copies the source label's text, broken into lines, into the shown label, and wraps again only
 * when the text differs from the last one wrapped. Wrap gathers bytes into a word and places it at
 * a space, a line break or the end, so a run of spaces leaves one gap.
 */
#include "platform/ui/WrappedText.h"

namespace Platform {

void WrappedText::OnCreate() {
    if (source) source->SetEnabled(false);
}

void WrappedText::OnLateUpdate() {
    if (!source || !shown || source->text == last_) return;
    last_ = source->text;
    shown->text = Wrap(last_, lineLength);
}

std::string WrappedText::Wrap(const std::string& text, size_t length) {
    std::string out, line, word;
    size_t lineChars = 0, wordChars = 0;
    auto endLine = [&] {
        out += line;
        out += '\n';
        line.clear();
        lineChars = 0;
    };
    auto placeWord = [&] {
        if (wordChars == 0) return;
        // The 1 is the joining space: with length 5, "ab" then "cde" needs 2 + 1 + 3 = 6, so "cde"
        // starts a new line.
        if (lineChars > 0 && lineChars + 1 + wordChars > length) endLine();
        if (lineChars > 0) {
            line += ' ';
            ++lineChars;
        }
        line += word;
        lineChars += wordChars;
        word.clear();
        wordChars = 0;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            placeWord();
            endLine();
        } else if (c == ' ') {
            placeWord();
        } else {
            const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            // The cut waits for a further character's first byte, so no UTF-8 sequence is split
            // and a word of exactly length characters is not followed by a blank line.
            if (starts && wordChars == length) {  // a word longer than a line is cut
                placeWord();
                endLine();
            }
            word += c;
            wordChars += starts;
        }
    }
    placeWord();
    out += line;
    return out;
}

}  // namespace Platform

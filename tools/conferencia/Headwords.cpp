/*
 * Decides whether a dictionary headword is justified by the Bible text. Either the text uses the
 * word, or one of the entry's sentences says it does not appear in the Bible, or a sentence names
 * the "Bíblia Livre" and quotes a word the text does use. Paragraphs are split into sentences by
 * hand, and curly quotation marks shield the full stops inside them.
 */
#include "Headwords.h"

#include "core/Cp1252.h"

namespace contentcheck {

std::string headwordProblem(std::string_view headword, const std::vector<std::string>& paragraphs,
                            const BibleText& bible) {
    if (bible.uses(cp1252::fromUtf8(headword))) return {};
    const std::string_view open = "\xE2\x80\x9C", close = "\xE2\x80\x9D";  // “ ”
    for (const std::string& p : paragraphs) {
        // Sentence by sentence; a full stop inside quotation marks does not end one.
        size_t start = 0;
        while (start < p.size()) {
            size_t end = start;
            bool quoted = false;
            while (end < p.size()) {
                if (p.compare(end, open.size(), open) == 0) quoted = true;
                if (p.compare(end, close.size(), close) == 0) quoted = false;
                // A '.' or ';' ends a sentence only outside quotes and only when a space or the
                // paragraph's end follows it, so the dot in "12.1" does not.
                if (!quoted && (p[end] == '.' || p[end] == ';') && (end + 1 == p.size() || p[end + 1] == ' ')) break;
                ++end;
            }
            const std::string_view sentence = std::string_view(p).substr(start, end - start);
            // Skips the terminating byte; at the paragraph's end this puts start past size and the
            // loop stops.
            start = end + 1;
            if (sentence.find("não aparece na Bíblia") != std::string_view::npos) return {};
            if (sentence.find("Bíblia Livre") == std::string_view::npos) continue;
            // Every quoted stretch of the sentence is tried; an opening mark with no closing mark
            // after it ends the scan of that sentence.
            for (size_t q = sentence.find(open); q != std::string_view::npos; q = sentence.find(open, q + 1)) {
                const size_t from = q + open.size();
                const size_t to = sentence.find(close, from);
                if (to == std::string_view::npos) break;
                if (bible.uses(cp1252::fromUtf8(sentence.substr(from, to - from)))) return {};
            }
        }
    }
    return "the Bible text never uses \"" + std::string(headword) +
           "\", and its entry does not say what the Bíblia Livre uses (“…”) nor that the word \"não aparece na Bíblia\"";
}

}  // namespace contentcheck

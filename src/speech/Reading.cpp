/*
 * Builds, in speaking order, the texts of a reading: a heading of book and chapter, then the
 * chapter text or the verse. All replacements go through one left-to-right replacer.
 */
#include "speech/Reading.h"

namespace speech {

namespace {

// Every occurrence of `from` replaced by `to`, left to right, without
// looking again at what was put in.
std::u16string replaceAll(std::u16string_view text, std::u16string_view from, std::u16string_view to) {
    // An empty pattern would match everywhere without advancing, so the text is returned as is.
    if (from.empty()) return std::u16string(text);
    std::u16string out;
    out.reserve(text.size());
    size_t at = 0;
    // The search resumes past each hit, so inserted text is never searched again: replacing "a" by
    // "aa" in "aaa" gives "aaaaaa".
    for (size_t hit; (hit = text.find(from, at)) != std::u16string_view::npos; at = hit + from.size()) {
        out.append(text.substr(at, hit - at));
        out.append(to);
    }
    out.append(text.substr(at));
    return out;
}

// "Livro de ", the spoken book name, ";", "Capítulo", the chapter label.
void announce(std::vector<std::u16string>& out, std::u16string_view book, std::u16string_view chapter) {
    out.emplace_back(u"Livro de ");
    out.push_back(spokenBookName(book));
    out.emplace_back(u";");
    out.emplace_back(u"Cap\u00edtulo");
    out.emplace_back(chapter);
}

}  // namespace

std::u16string spokenBookName(std::u16string_view book) {
    std::u16string name = replaceAll(book, u"III ", u"Terceiro ");
    name = replaceAll(name, u"II ", u"Segundo ");
    return replaceAll(name, u"I ", u"Primeiro ");
}

std::vector<std::u16string> chapterReading(std::u16string_view text, std::u16string_view book,
                                           std::u16string_view chapter) {
    std::vector<std::u16string> out;
    std::u16string body(text);
    // Only exactly "0" is the introduction, which gets no heading and keeps its names and digits.
    const bool introduction = chapter == u"0";
    if (!introduction) {
        // For book "Gênesis", "Gênesis 1:3 No" becomes " 1:3 No", then "  :  No" once digits are
        // spaces.
        body = replaceAll(body, book, u" ");
        for (char16_t& c : body)
            if (c >= u'0' && c <= u'9') c = u' ';
        announce(out, book, chapter);
    }
    out.emplace_back(u" ;");
    out.push_back(std::move(body));
    return out;
}

std::vector<std::u16string> verseReading(std::u16string_view pointedLine, std::u16string_view book,
                                         std::u16string_view chapter) {
    const size_t space = pointedLine.find(u' ');
    // For "\n12 Fez" the first space is at 3, so the number is "\n12" and the verse is " Fez";
    // without a space the number is empty.
    const std::u16string_view number =
        space == std::u16string_view::npos ? std::u16string_view() : pointedLine.substr(0, space);
    const std::u16string_view verse =
        pointedLine.size() > 3 ? pointedLine.substr(3, 200) : std::u16string_view();

    std::vector<std::u16string> out;
    announce(out, book, chapter);
    out.emplace_back(u";");
    out.emplace_back(u"Vers\u00edculo");
    out.emplace_back(number);
    out.emplace_back(u" ;");
    out.push_back(u" ;" + std::u16string(verse));
    return out;
}

}  // namespace speech

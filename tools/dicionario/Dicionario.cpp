/*
 * Reads the dictionary source, sorts its entries, writes the two output files and runs the content
 * checks on them. In the source, "@word" lines open entries and every other non-blank line is a
 * paragraph. Sorting and duplicate detection both use an accent-free, small-letter key. writeFiles
 * encodes to Windows-1252 with CRLF line ends and '>' entry markers. checkEntries applies the
 * reference, cross-reference, headword and name checks from the content-check helpers and collects
 * one message per problem.
 */
#include "Dicionario.h"

#include <algorithm>
#include <set>

#include "Headwords.h"
#include "References.h"
#include "core/Cp1252.h"

namespace dicgen {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The letter without its accent, in small letters (Windows-1252).
char fold(unsigned char c) {
    static const char* accented = "\xC0\xC1\xC2\xC3\xC4\xC5\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD1\xD2\xD3\xD4\xD5\xD6"
                                  "\xD9\xDA\xDB\xDC\xDD";
    static const char* base = "aaaaaaceeeeiiiinooooouuuuy";
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
    // Small accented bytes move down by 32 to their capital form, so one table serves both cases;
    // the two bytes the test names are left as they are.
    if (c >= 0xE0 && c != 0xF7 && c != 0xFF) c = static_cast<unsigned char>(c - 32);  // small accented -> capital
    for (int i = 0; accented[i]; ++i)
        if (static_cast<unsigned char>(accented[i]) == c) return base[i];
    // Bytes not in the table come back unchanged.
    return static_cast<char>(c);
}

std::string sortKey(const std::string& utf8) {
    std::string key;
    // Converting to Windows-1252 first makes each letter a single byte for fold.
    for (char c : cp1252::fromUtf8(utf8)) key += fold(static_cast<unsigned char>(c));
    return key;
}

}  // namespace

std::vector<Entry> parseSource(std::string_view src, std::string* error) {
    std::vector<Entry> entries;
    size_t pos = 0;
    int lineNo = 0;
    while (pos < src.size()) {
        size_t end = src.find('\n', pos);
        if (end == std::string_view::npos) end = src.size();
        const std::string_view line = trim(src.substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        if (line.empty()) continue;
        // An '@' line opens a new entry with the trimmed rest as its word; an "@" on its own gives
        // an empty word, which writeFiles rejects.
        if (line[0] == '@') {
            entries.push_back({std::string(trim(line.substr(1))), {}});
            continue;
        }
        if (entries.empty()) {
            // A paragraph before any headword aborts the whole parse, returning an empty result
            // with the error set.
            if (error) *error = "line " + std::to_string(lineNo) + ": text before the first headword";
            return {};
        }
        entries.back().paragraphs.emplace_back(line);
    }
    return entries;
}

void sortEntries(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const std::string ka = sortKey(a.word), kb = sortKey(b.word);
        // Equal keys fall back to the byte order of the UTF-8 words, so words differing only in
        // case or accent still get a fixed order.
        return ka != kb ? ka < kb : a.word < b.word;
    });
}

bool writeFiles(const std::vector<Entry>& entries, std::string* dic, std::string* minidic, std::string* error) {
    dic->assign(cp1252::fromUtf8("Mini Dicionário Bíblico do Orvalen\r\n\r\n"));
    minidic->clear();
    std::set<std::string> seen;
    // Fails on characters that Windows-1252 lacks, and on '>', which starts an entry line in the
    // written file.
    auto encode = [&](const std::string& utf8, const std::string& where, std::string* out) {
        bool ok = true;
        const std::string bytes = cp1252::fromUtf8(utf8, &ok);
        if (!ok) {
            *error = where + ": a character that Windows-1252 lacks";
            return false;
        }
        if (bytes.find('>') != std::string::npos) {
            *error = where + ": \">\" would be taken for an entry's marker";
            return false;
        }
        *out += bytes;
        return true;
    };
    for (const Entry& e : entries) {
        if (e.word.empty() || e.paragraphs.empty()) {
            *error = "\"" + e.word + "\": an entry needs a word and a text";
            return false;
        }
        // Duplicates are judged by the folded key, so two spellings differing only in case or
        // accent count as the same word.
        if (!seen.insert(sortKey(e.word)).second) {
            *error = "\"" + e.word + "\" stands twice";
            return false;
        }
        std::string word;
        if (!encode(e.word, e.word, &word)) return false;
        *minidic += word + "\r\n";
        *dic += ">" + word + "\r\n";
        for (size_t i = 0; i < e.paragraphs.size(); ++i) {
            *dic += "\r\n";
            if (!encode(e.paragraphs[i], e.word, dic)) return false;
            *dic += "\r\n";
        }
        *dic += "\r\n";
    }
    // Checked only after every entry is written, so on failure dic and minidic already hold the
    // entries; the closing ">FIM" line is added only on success.
    if (entries.empty() || entries.back().word != "Zorobabel") {
        *error = "the last word must be \"Zorobabel\"";
        return false;
    }
    *dic += ">FIM\r\n";
    return true;
}

std::vector<std::string> checkEntries(const std::vector<Entry>& entries, const contentcheck::BibleText& bible,
                                      const contentcheck::NotNames& notNames, int minimumNames) {
    std::vector<std::string> problems;
    std::set<std::string> headwords;  // Windows-1252
    for (const Entry& e : entries) headwords.insert(cp1252::fromUtf8(e.word));
    for (const Entry& e : entries) {
        for (const std::string& p : e.paragraphs) {
            for (const std::string& ref : contentcheck::missingReferences(p, bible))
                problems.push_back(e.word + ": " + ref + " is not in the Bible text");
            // "Ver Abraão." opens a paragraph or follows a full stop.
            for (size_t at = p.find("Ver "); at != std::string::npos; at = p.find("Ver ", at + 1)) {
                // A "Ver " counts only at the start of the paragraph or after ". " or ") ";
                // anywhere else it is skipped.
                if (at > 0 && !(at >= 2 && p[at - 1] == ' ' && (p[at - 2] == '.' || p[at - 2] == ')'))) continue;
                std::string rest = p.substr(at + 4);
                const std::string_view also = "também ";
                if (rest.compare(0, also.size(), also) == 0) rest.erase(0, also.size());
                // A headword counts when it starts rest and is followed by the end or by one of .
                // ; , space ); best records the longest match, and only whether it is nonzero is
                // used.
                size_t best = 0;
                for (const std::string& h : headwords) {
                    const std::string w = cp1252::toUtf8(h);
                    if (w.size() > best && rest.compare(0, w.size(), w) == 0 &&
                        (rest.size() == w.size() || std::string(".;, )").find(rest[w.size()]) != std::string::npos))
                        best = w.size();
                }
                // The message quotes rest up to its first '.' or ';', or the whole of it when
                // neither occurs.
                if (best == 0) problems.push_back(e.word + ": \"Ver " + rest.substr(0, rest.find_first_of(".;")) + "\" names no entry");
            }
        }
        // Adds one problem for each entry whose headword the text does not use and whose entry
        // does not explain it.
        if (const std::string why = contentcheck::headwordProblem(e.word, e.paragraphs, bible); !why.empty())
            problems.push_back(e.word + ": " + why);
    }
    // Name coverage runs once over the whole text, after all entries, against the full headword
    // set.
    for (const auto& u : contentcheck::uncoveredNames(contentcheck::nameCounts(bible), headwords, notNames, minimumNames))
        problems.push_back(cp1252::toUtf8(u.name) + ": named " + std::to_string(u.count) +
                           " times in the Bible text, with no entry nor cross-reference");
    return problems;
}

}  // namespace dicgen

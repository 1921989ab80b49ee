/*
 * Counts capitalized words of the Bible text as names, parses the list of words that are not
 * names, and reports frequent names that lack an entry. nameCounts scans every verse once and
 * keeps three things: total counts, counts of occurrences inside a sentence, and the set of words
 * seen in small letters. It chooses between the total and the inside count only after the whole
 * text has been seen. parseNotNames and uncoveredNames key everything in Windows-1252, like
 * nameCounts, so their keys compare directly.
 */
#include "Names.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/Cp1252.h"

namespace contentcheck {
namespace {

// Bytes after which a capital may only begin a sentence or a line:
// . ! ? : ; ( “ ‘ " – — … and a hyphen.
bool opensSentence(unsigned char c) {
    return c == '.' || c == '!' || c == '?' || c == ':' || c == ';' || c == '(' || c == '"' || c == '-' ||
           c == 0x93 || c == 0x91 || c == 0x96 || c == 0x97 || c == 0x85;
}

// Closing marks that stand between the end of a sentence and the next word: ” ’ ) "
bool closing(unsigned char c) { return c == 0x94 || c == 0x92 || c == ')' || c == '"'; }

}  // namespace

std::map<std::string, int> nameCounts(const BibleText& bible) {
    std::unordered_map<std::string, int> all, inside;
    std::unordered_set<std::string> small;
    bible.forEachVerse([&](int, int, int, const std::string& v) {
        size_t i = 0;
        while (i < v.size()) {
            if (!isLetter(static_cast<unsigned char>(v[i]))) {
                ++i;
                continue;
            }
            size_t j = i;
            // Letters, and hyphens between letters ("Bete-Semes").
            while (j < v.size() && (isLetter(static_cast<unsigned char>(v[j])) ||
                                    (v[j] == '-' && j + 1 < v.size() && isLetter(static_cast<unsigned char>(v[j + 1])))))
                ++j;
            const std::string word = v.substr(i, j - i);
            // word is never empty, because i stood on a letter and so j advanced at least once.
            if (!isUpper(static_cast<unsigned char>(word[0]))) {
                small.insert(word);
            } else if (!(word.size() > 1 && isUpper(static_cast<unsigned char>(word[1])))) {
                ++all[word];
                size_t k = i;
                while (k > 0 && (v[k - 1] == ' ' || closing(static_cast<unsigned char>(v[k - 1])))) --k;
                if (k > 0 && !opensSentence(static_cast<unsigned char>(v[k - 1]))) ++inside[word];
            }
            i = j;
        }
    });
    std::map<std::string, int> counts;
    for (const auto& [word, n] : all) {
        const bool alsoSmall = small.count(lower(word)) > 0;
        // Example: "Num" appears 30 times, "num" also appears in small letters, and 4 of the 30
        // occurrences stand inside a sentence, so the count is 4. Without a small-letter form, all
        // 30 would count.
        const int c = alsoSmall ? (inside.count(word) ? inside.at(word) : 0) : n;
        // Names whose chosen count is 0 are left out of the map.
        if (c > 0) counts[word] = c;
    }
    return counts;
}

NotNames parseNotNames(std::string_view utf8) {
    NotNames list;
    size_t pos = 0;
    while (pos < utf8.size()) {
        size_t end = utf8.find('\n', pos);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view line = utf8.substr(pos, end - pos);
        pos = end + 1;
        // Text after '#' is cut before trimming, so a line that holds only a comment becomes empty
        // and is skipped.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto trim = [](std::string_view s) {
            while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
            while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
            return s;
        };
        line = trim(line);
        if (line.empty()) continue;
        // A line with '=' maps its trimmed left side to its trimmed right side; when a word
        // repeats, the last mapping wins.
        if (const size_t eq = line.find('='); eq != std::string_view::npos)
            list.coveredBy[cp1252::fromUtf8(trim(line.substr(0, eq)))] = cp1252::fromUtf8(trim(line.substr(eq + 1)));
        else
            list.words.insert(cp1252::fromUtf8(line));
    }
    return list;
}

std::vector<Uncovered> uncoveredNames(const std::map<std::string, int>& counts, const std::set<std::string>& headwords,
                                      const NotNames& notNames, int minimum) {
    std::vector<Uncovered> out;
    for (const auto& [name, n] : counts) {
        if (n < minimum || headwords.count(name) || notNames.words.count(name)) continue;
        auto it = notNames.coveredBy.find(name);
        // A covering headword excuses the name only when that headword is itself in the headword
        // set.
        if (it != notNames.coveredBy.end() && headwords.count(it->second)) continue;
        out.push_back({name, n});
    }
    // stable_sort keeps the map's byte order among names with equal counts.
    std::stable_sort(out.begin(), out.end(), [](const Uncovered& a, const Uncovered& b) { return a.count > b.count; });
    return out;
}

}  // namespace contentcheck

#pragma once
// A dictionary headword speaks the reader's Bible: the Bible text uses it,
// or its entry says what the text uses instead.

#include <string>
#include <string_view>
#include <vector>

#include "BibleText.h"

namespace contentcheck {

// "" when the headword (UTF-8) is used by the Bible text (see
// BibleText::uses), or when its entry says what the text uses: a sentence
// that names the "Bíblia Livre" and quotes, between “ and ”, a word or phrase
// the text uses; or, for a word of theology that no Bible has, a sentence
// saying that it "não aparece na Bíblia". Otherwise, why not.
std::string headwordProblem(std::string_view headword, const std::vector<std::string>& paragraphs,
                            const BibleText& bible);

}  // namespace contentcheck

/*
 * Holds the twelve map titles and derives, from a zero-based index, each map's picture file name
 * and which of the two stepping buttons are enabled.
 */
#include "extras/Maps.h"

namespace extras {
namespace {

constexpr std::string_view kTitles[kMapCount] = {
    "1 - Jerusalém nos Tempos de Jesus",
    "2 - Egito e Sinai",
    "3 - A Divisão das Tribos",
    "4 - Os Reinos de Saul, Davi e Salomão",
    "5 - Os Reinos de Israel e Judá",
    "6 - Jerusalém do Velho Testamento",
    "7 - Impérios Babilônico, Persa e Grego",
    "8 - O Império Assírio",
    "9 - O Mundo Antigo",
    "10 - O Império Romano nos Tempos de Cristo",
    "11 - Palestina nos Tempos de Jesus",
    "12 - Relevo da Palestina",
};

}  // namespace

std::string_view mapTitle(int index) {
    return index >= 0 && index < kMapCount ? kTitles[index] : std::string_view();
}

std::string mapFileName(int index) {
    return "map" + std::to_string(index + 1) + ".jpg";
}

MapButtons buttonsForSelection(int index) {
    // On the last map only Voltar is enabled; elsewhere Avançar is, and Voltar is enabled unless
    // the index is 0. For example, index 0 gives {false, true} and index 5 gives {true, true}.
    if (index == kMapCount - 1) return {true, false};
    return {index != 0, true};
}

}  // namespace extras

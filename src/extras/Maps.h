#pragma once
// The twelve Bible maps of the map window: their titles in the list, the
// pictures beside the program, and what the two stepping buttons allow.

#include <string>
#include <string_view>

namespace extras {

constexpr int kMapCount = 12;

// The title of the map at `index` (0 is the first) as the list shows it,
// in UTF-8; empty outside 0..11.
std::string_view mapTitle(int index);

// The picture file of the map at `index`: "map" + (index + 1) + ".jpg".
std::string mapFileName(int index);

// The enabled states that selecting the map at `index` gives "Voltar" and
// "Avançar": neither goes past an end of the list.
struct MapButtons {
    bool voltar = false;
    bool avancar = false;
    bool operator==(const MapButtons&) const = default;
};
MapButtons buttonsForSelection(int index);

}  // namespace extras

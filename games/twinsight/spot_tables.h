// The spots of every level: where the differences are, as (x, y) on the
// right picture in screen pixels. The game matches touches against them, the
// art generator draws the differences at them, and the art test checks the
// pictures against them, so all three read this one table.
#pragma once

namespace twinsight {

struct Spot {
    int x, y;
};

constexpr int kSpotLevels = 20;   // levels of a pack
constexpr int kSpotsPerLevel = 6; // places of a level, the empty ones included
constexpr int kEmptySpot = -800;  // an empty place is (-800, -800): no touch reaches it

namespace spot_tables {

constexpr Spot E = {kEmptySpot, kEmptySpot};

// Table A, used by packs 1 and 5 (and by any unknown pack).
constexpr Spot kTableA[kSpotLevels][kSpotsPerLevel] = {
    {{365, 307}, {444, 196}, {311, 252}, E, E, E},
    {{335, 230}, {451, 233}, {267, 141}, E, E, E},
    {{303, 309}, {449, 202}, {311, 202}, E, E, E},
    {{443, 136}, {320, 263}, {432, 85}, E, E, E},
    {{355, 303}, {322, 273}, {405, 83}, E, E, E},
    {{256, 87}, {359, 197}, {464, 136}, {422, 91}, E, E},
    // Level 7 asks for four differences but has a fifth one to find.
    {{461, 303}, {266, 178}, {267, 283}, {358, 56}, {406, 87}, E},
    {{262, 208}, {256, 179}, {420, 94}, {340, 143}, E, E},
    {{322, 304}, {363, 182}, {326, 140}, {263, 194}, E, E},
    {{358, 234}, {318, 191}, {379, 194}, {439, 173}, E, E},
    {{249, 197}, {290, 160}, {474, 265}, {440, 160}, {406, 87}, E},
    {{458, 297}, {405, 262}, {291, 211}, {390, 170}, {310, 248}, E},
    {{312, 171}, {311, 265}, {398, 168}, {400, 208}, {252, 232}, E},
    {{256, 307}, {389, 198}, {356, 270}, {424, 100}, {464, 292}, E},
    {{319, 165}, {404, 127}, {377, 103}, {435, 265}, {267, 280}, E},
    {{404, 298}, {351, 292}, {258, 272}, {451, 164}, {450, 92}, {278, 52}},
    {{338, 256}, {454, 63}, {427, 236}, {275, 165}, {456, 177}, {467, 296}},
    {{392, 108}, {254, 226}, {272, 173}, {410, 45}, {309, 105}, {463, 219}},
    {{258, 306}, {458, 224}, {407, 300}, {313, 153}, {351, 182}, {348, 212}},
    {{271, 188}, {424, 212}, {387, 111}, {273, 103}, {465, 56}, {475, 150}},
};

// Table B, used by packs 2, 3 and 4. Its level 20 is the same as table A's.
constexpr Spot kTableB[kSpotLevels][kSpotsPerLevel] = {
    {{284, 41}, {447, 43}, {452, 142}, E, E, E},
    {{262, 143}, {372, 141}, {313, 265}, E, E, E},
    {{457, 86}, {441, 169}, {445, 262}, E, E, E},
    {{428, 39}, {317, 214}, {282, 291}, E, E, E},
    {{359, 122}, {413, 260}, {280, 42}, E, E, E},
    {{282, 154}, {448, 161}, {446, 62}, {280, 277}, E, E},
    {{264, 102}, {284, 33}, {379, 31}, {441, 36}, E, E},
    {{307, 120}, {365, 188}, {437, 146}, {440, 194}, E, E},
    {{314, 32}, {330, 93}, {411, 60}, {324, 189}, E, E},
    {{349, 114}, {379, 56}, {383, 178}, {447, 72}, E, E},
    {{269, 40}, {265, 88}, {331, 39}, {392, 40}, {441, 56}, E},
    {{279, 142}, {351, 146}, {415, 60}, {442, 152}, {453, 225}, E},
    {{347, 83}, {362, 168}, {370, 237}, {466, 178}, {449, 240}, E},
    {{271, 186}, {283, 260}, {362, 254}, {405, 241}, {440, 200}, E},
    {{253, 222}, {287, 45}, {397, 33}, {356, 112}, {436, 153}, E},
    {{267, 77}, {263, 194}, {304, 280}, {389, 38}, {469, 84}, {438, 283}},
    {{287, 43}, {339, 149}, {415, 61}, {419, 152}, {448, 230}, {462, 296}},
    {{263, 106}, {263, 169}, {360, 64}, {369, 138}, {405, 97}, {407, 194}},
    {{262, 38}, {260, 124}, {343, 44}, {354, 130}, {456, 38}, {456, 127}},
    {{271, 188}, {424, 212}, {387, 111}, {273, 103}, {465, 56}, {475, 150}},
};

} // namespace spot_tables

// The table a pack uses: B for packs 2, 3 and 4, A for every other value.
constexpr const Spot (*SpotTable(int pack))[kSpotsPerLevel] {
    return pack >= 2 && pack <= 4 ? spot_tables::kTableB : spot_tables::kTableA;
}

constexpr bool SpotIsLive(const Spot& s) { return !(s.x == kEmptySpot && s.y == kEmptySpot); }

} // namespace twinsight

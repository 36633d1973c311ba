#include "draw/type_looks.h"

#include <array>

namespace {

using enum way_kind;
using t = terrain;

// In the order of the type names. A way named after a terrain is as slow as that terrain;
// a way named after a town or a town's building (hospital, airports, Castren's SAM site) runs
// through streets and counts as a road.
constexpr std::array<type_look, 39> looks = {{
    {"Urb", road, t::town},           // Urban
    {"Rd", road, t::open},            // Road
    {"Pl", passable, t::open},        // Plains
    {"De", hard, t::desert},          // Desert
    {"Wo", passable, t::woods},       // Woods
    {"Fo", hard, t::woods},           // Forest
    {"Sw", hard, t::swamp},           // Swamp
    {"Wa", water, t::water},          // Water
    {"Hi", hard, t::hills},           // Hills
    {"Imp", impassable, t::blocked},  // Impassable
    {"Rew", water, t::water},         // River (e-w)
    {"Rns", water, t::water},         // River (n-s)
    {"FC", impassable, t::blocked},   // Foreign Country
    {"Tr", hard, t::woods},           // Tropical
    {"Fa", passable, t::open},        // Farmland
    {"PlR", road, t::open},           // Plains, road
    {"WoR", road, t::woods},          // Woods, road
    {"FaR", road, t::open},           // Farm, road
    {"TrR", road, t::woods},          // Tropical, road
    {"FoR", road, t::woods},          // Forest, road
    {"Co", passable, t::open},        // Coastline
    {"MoR", road, t::hills},          // Mountain, road
    {"CoR", road, t::open},           // Coastal, road
    {"DeR", road, t::desert},         // Desert, road
    {"SwR", road, t::swamp},          // Swamp, road
    {"WoS", passable, t::site},       // Woods, SAM site
    {"DeS", hard, t::site},           // Desert, SAM site
    {"TrS", hard, t::site},           // Tropical, SAM site
    {"CaS", road, t::site},           // Castren, SAM site
    {"Hos", road, t::site},           // Elvarre Hospital
    {"HAp", road, t::site},           // Hovarth Airport
    {"CAp", road, t::site},           // Castren Airport
    {"SAM", passable, t::site},       // SAM site
    {"Reb", passable, t::site},       // Rebel Hideout
    {"Dun", passable, t::site},       // Varn Dungeon
    {"Lai", hard, t::site},           // Creature Lair
    {"Bas", passable, t::site},       // Lusk Basement
    {"Tun", passable, t::site},       // Tunnel
    {"She", passable, t::site},       // Shelter
}};

constexpr std::array<const char*, way_kind_count> kind_names = {
    "road", "passable", "hard", "impassable", "water", "unknown value"};
constexpr std::array<const char*, terrain_count> terrain_names = {
    "town", "open", "woods", "desert", "swamp", "water", "hills", "blocked", "site", "unknown"};

}  // namespace

type_look look_of_type(int value) {
    if (value < 0 || value >= static_cast<int>(looks.size())) {
        return {"", way_kind::unknown, terrain::unknown};
    }
    return looks[static_cast<std::size_t>(value)];
}

std::string tag_text(int value) {
    const type_look look = look_of_type(value);
    return look.kind == way_kind::unknown ? std::to_string(value) : look.abbreviation;
}

const char* way_kind_name(way_kind kind) {
    return kind_names[static_cast<std::size_t>(kind)];
}

const char* terrain_name(terrain ground) {
    return terrain_names[static_cast<std::size_t>(ground)];
}

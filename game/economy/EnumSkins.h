#pragma once
// The player character's three skins, by the index the save store keeps ("Skin." + index).
namespace game {

enum class EnumSkins { WHITE = 0, RED = 1, BLACK = 2 };

inline constexpr int kSkinCount = 3;

// The enumerator's name ("RED"): the question of a skin purchase and the name of its shop row.
inline const char* SkinName(EnumSkins skin) {
    switch (skin) {
    case EnumSkins::WHITE:
        return "WHITE";
    case EnumSkins::RED:
        return "RED";
    case EnumSkins::BLACK:
        return "BLACK";
    }
    return "WHITE";
}

} // namespace game

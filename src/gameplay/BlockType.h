// The kinds of beat-map element, as the map's "Type" numbers them.
#pragma once
#include <string>

namespace bw {

enum class BlockType : int {
    Standard = 1,
    Move = 2,
    Jump = 3,
    LuoXuanRoad = 4,
    GongDoor = 5,
    OpenDoor = 6,
    LuoXuanLine = 7,
    DaBaiChui = 8,
    ShiZiJia = 9,
    Coin = 10,
    DiCi = 11,
    PingZhang = 12,
    NiaoJu = 13,
    Star = 14,
    Tube = 15,
    RoadLine = 16,
    Police = 17,
    Curve = 18,
    Portal = 19,
    Laser = 20,
    Line = 100,
};

// The kind's own name ("Standard", "Move", ...); a number no kind has reads as that number.
inline std::string blockTypeName(BlockType type) {
    switch (type) {
        case BlockType::Standard: return "Standard";
        case BlockType::Move: return "Move";
        case BlockType::Jump: return "Jump";
        case BlockType::LuoXuanRoad: return "LuoXuanRoad";
        case BlockType::GongDoor: return "GongDoor";
        case BlockType::OpenDoor: return "OpenDoor";
        case BlockType::LuoXuanLine: return "LuoXuanLine";
        case BlockType::DaBaiChui: return "DaBaiChui";
        case BlockType::ShiZiJia: return "ShiZiJia";
        case BlockType::Coin: return "Coin";
        case BlockType::DiCi: return "DiCi";
        case BlockType::PingZhang: return "PingZhang";
        case BlockType::NiaoJu: return "NiaoJu";
        case BlockType::Star: return "Star";
        case BlockType::Tube: return "Tube";
        case BlockType::RoadLine: return "RoadLine";
        case BlockType::Police: return "Police";
        case BlockType::Curve: return "Curve";
        case BlockType::Portal: return "Portal";
        case BlockType::Laser: return "Laser";
        case BlockType::Line: return "Line";
    }
    return std::to_string(static_cast<int>(type));
}

// Blocks are the kinds that form rows and are judged.
inline bool isRowBlock(BlockType type) { return type == BlockType::Standard || type == BlockType::Move; }

}  // namespace bw

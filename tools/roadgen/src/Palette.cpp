/*
 * Holds the fixed colour table and looks a scene's palette up in it. Scene numbers start at 1 and
 * table entries at 0, so the lookup subtracts one after hasPalette has checked the range.
 */
#include "Palette.h"

namespace roadgen {
namespace {

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0xFF7A59 gives about 1.0, 0.478 and
// 0.349.
constexpr bw::Color rgb(int hex) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, 1};
}

// The values are matched to the fields of Palette by position, so reordering those fields shifts
// colours without a compile error wherever the types agree.
const Palette kPalettes[] = {
    // 1: neon dusk over a city.
    {"neon dusk",
     rgb(0x1B0B3A),
     rgb(0x6A1B6E),
     rgb(0xFF7A59),
     rgb(0xC2508A),
     rgb(0xFFD9C2),
     1.0f,
     0.38f,
     {35, -25, 0},
     rgb(0x1A1030),
     rgb(0x3B1F5C),
     rgb(0x5E2D73),
     rgb(0x24203A),
     rgb(0xFF4FD8),
     rgb(0x22D3EE),
     rgb(0xFFB347)},
    // 2: deep ocean night.
    {"ocean night",
     rgb(0x020B1F),
     rgb(0x0B3558),
     rgb(0x1FA2A6),
     rgb(0x14667A),
     rgb(0xBDEBFF),
     0.9f,
     0.32f,
     {45, 20, 0},
     rgb(0x041A2A),
     rgb(0x0D3B4F),
     rgb(0x15596B),
     rgb(0x1C2A3A),
     rgb(0x3CF2D2),
     rgb(0x4F8CFF),
     rgb(0xA0FFF0)},
    // 3: desert sunset.
    {"desert sunset",
     rgb(0x3A1C4A),
     rgb(0xC8553D),
     rgb(0xFFC15E),
     rgb(0xE39B5B),
     rgb(0xFFE6B0),
     1.15f,
     0.42f,
     {25, -40, 0},
     rgb(0x7A4A2A),
     rgb(0xA0522D),
     rgb(0xC27744),
     rgb(0x3A2E2A),
     rgb(0xFFE066),
     rgb(0xFF6B35),
     rgb(0xFFF1C1)},
    // 4: open space.
    {"open space",
     rgb(0x000005),
     rgb(0x0E0A2E),
     rgb(0x3A1A6E),
     rgb(0x1C1240),
     rgb(0xD6D0FF),
     0.85f,
     0.3f,
     {60, 10, 0},
     rgb(0x07061A),
     rgb(0x231C4D),
     rgb(0x332A6B),
     rgb(0x161428),
     rgb(0x8C7CFF),
     rgb(0xFF5EAA),
     rgb(0xE8E4FF)},
};

}  // namespace

bool hasPalette(int scene) { return scene >= 1 && scene <= 4; }

// Returns a reference to static data, valid for the whole run; scene 0 or 99 gets the first entry.
const Palette& paletteOf(int scene) { return kPalettes[hasPalette(scene) ? scene - 1 : 0]; }

}  // namespace roadgen

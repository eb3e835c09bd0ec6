/*
 * Holds the fixed table of launchers and finds rows by id. The rows last as long as the program,
 * so the game state can keep plain pointers to them. An id that matches no row yields the first
 * one, so a lookup never comes back empty.
 */
#include "toy_shooter.h"

#include <array>

namespace {

// The numbers after the description are base power, power range, gravity, hit bonus, price and
// rank, then the colour. The first row must stay the free Safety Bow, because it is both the
// fallback and the starting launcher.
constexpr std::array<ToyShooter, 5> kToyShooters{{
    {ToyShooterType::safetyBow, u"safety_bow", u"Safety Bow", u"🏹", u"Classic Suction-Cup Arrow",
     u"Well-balanced curve and steady pull. Unlocked from the start!", 650, 850, 580, 0, 0, 1, 0xFFE0A96D},
    {ToyShooterType::carnivalDart, u"carnival_dart", u"Carnival Darts", u"🎯", u"Fairground Feathered Dart",
     u"High-speed, flat trajectory for zipping right at fast balloons.", 800, 950, 260, 2, 120, 2, 0xFFFF5252},
    {ToyShooterType::toySlingshot, u"toy_slingshot", u"Toy Slingshot", u"🪵", u"Bouncy Rubber Marbles",
     u"Heavy curved arc that pops multiple balloons on impact with a fun bounce!", 620, 800, 750, 8, 280, 4,
     0xFF8D6E63},
    {ToyShooterType::bubbleBlaster, u"bubble_blaster", u"Bubble Blaster", u"🫧", u"Rainbow Soap Bubbles",
     u"Shoots gentle floating bubbles that drift smoothly with minimal gravity.", 700, 900, 120, 10, 550, 6,
     0xFF40C4FF},
    {ToyShooterType::magicWand, u"magic_wand", u"Magic Star Wand", u"✨", u"Twinkling Golden Sparkles",
     u"Enchanted star stream with brilliant sparkles that pierces through balloons!", 900, 1050, 80, 12, 1000, 10,
     0xFFFFD700},
}};

}  // namespace

std::span<const ToyShooter> ToyShooter::all()
{
    return kToyShooters;
}

const ToyShooter& ToyShooter::getById(QStringView id)
{
    for (const ToyShooter& row : kToyShooters) {
        // The match is exact, including case.
        if (row.id == id)
            return row;
    }
    return kToyShooters.front();
}

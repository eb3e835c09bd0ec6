#include "game_fonts.h"

#include <gtest/gtest.h>

namespace {

// The painter's texts are drawn in the game's own fonts, as in the game.
class GameFontsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { setUpGameFonts(); }
};

[[maybe_unused]] const auto* const kGameFonts = ::testing::AddGlobalTestEnvironment(new GameFontsEnvironment);

}  // namespace

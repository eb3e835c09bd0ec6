/*
 * Guards the two fixed tables, toy shooters and game levels, against accidental edits by comparing
 * chosen entries with literal values. Order matters in both: a shooter's type equals its index,
 * and a level's number is its index plus one. Lookups that find nothing return the first entry, so
 * callers always get a valid reference.
 */
#include "game_level.h"
#include "toy_shooter.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

TEST(ToyShooterTest, CatalogIsInShopOrderWithItsNumbers)
{
    const auto all = ToyShooter::all();
    ASSERT_EQ(all.size(), 5u);
    const char16_t* ids[] = {u"safety_bow", u"carnival_dart", u"toy_slingshot", u"bubble_blaster", u"magic_wand"};
    const qint64 prices[] = {0, 120, 280, 550, 1000};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(int(all[i].type), int(i));
        EXPECT_EQ(all[i].id, QStringView(ids[i]));
        EXPECT_EQ(all[i].price, prices[i]);
    }
    EXPECT_EQ(all[4].name, u"Magic Star Wand");
    EXPECT_EQ(all[4].emoji, u"✨");
    EXPECT_EQ(all[3].emoji, u"🫧");
    EXPECT_EQ(all[2].emoji, u"🪵");
    EXPECT_EQ(all[1].basePower, 800);
    EXPECT_EQ(all[1].powerRange, 950);
    EXPECT_EQ(all[3].gravity, 120);
    EXPECT_EQ(all[2].hitBonus, 8);
    EXPECT_EQ(all[0].color, 0xFFE0A96Du);
    EXPECT_EQ(all[4].description, u"Enchanted star stream with brilliant sparkles that pierces through balloons!");
}

TEST(ToyShooterTest, GetByIdFallsBackToTheSafetyBow)
{
    // Addresses are compared, so getById must return the catalog's own entry and not an equal
    // copy.
    EXPECT_EQ(&ToyShooter::getById(u"toy_slingshot"), &ToyShooter::all()[2]);
    // Ids match exactly: an empty string, different capitals, an unknown id and a trailing space
    // all fall back.
    for (const char16_t* id : {u"", u"Magic_Wand", u"laser_cannon", u"safety_bow "})
        EXPECT_EQ(&ToyShooter::getById(QStringView(id)), &ToyShooter::all()[0]) << QStringView(id).toString().toStdString();
}

TEST(GameLevelTest, TwentyStagesWithTheirGoals)
{
    const auto all = GameLevel::all();
    ASSERT_EQ(all.size(), 20u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].number, int(i) + 1);
        EXPECT_EQ(all[i].lives, 5);
    }
    // The snowflake is followed by U+FE0F, which asks for its emoji form. It is a character of its
    // own, so leaving it out would make the strings differ.
    EXPECT_EQ(all[6].description, QStringView(u"Hit 2 Freeze Balloons \u2744\uFE0F to slow time!"));
    EXPECT_EQ(all[6].goalType, LevelGoalType::freezeMaster);
    EXPECT_EQ(all[18].goalTarget, 700);
    EXPECT_EQ(all[18].spawnInterval, 0.95);
    EXPECT_EQ(all[19].coinReward, 500);
    EXPECT_EQ(all[0].speedMultiplier, 0.9);
    EXPECT_EQ(all[0].spawnInterval, 2.0);
    // Starts at the second stage, because the first is gentler than these bounds, with speed 0.9
    // and interval 2.0.
    for (std::size_t i = 1; i < all.size(); ++i) {
        EXPECT_GE(all[i].speedMultiplier, 1.0);
        EXPECT_LE(all[i].spawnInterval, 1.8);
        EXPECT_LT(all[i - 1].coinReward, 501);
    }
    // 20 stages with 3 stars each make 60.
    EXPECT_EQ(all.size() * GameLevel::kMaxStars, 60u);
}

TEST(GameLevelTest, GetByNumberFallsBackToStageOne)
{
    EXPECT_EQ(GameLevel::getByNumber(13).title, u"Deep Freeze");
    // Just below and just above the range 1 to 20, then a negative and a huge number.
    for (qint64 n : {0, 21, -1, 1000000})
        EXPECT_EQ(&GameLevel::getByNumber(n), &GameLevel::all()[0]) << n;
}

}  // namespace

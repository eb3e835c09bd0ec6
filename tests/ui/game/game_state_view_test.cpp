/*
 * Checks what the screens get from the game model: the overlay and HUD that follow from its flags,
 * the one-decimal text, and the signals the view sends when the model changes. For the signals, a
 * recorder is attached to a view, the model is changed by hand and changed() is emitted. The view
 * must then tell exactly the properties affected, and stay silent when changed() comes again with
 * nothing new.
 */
#include "game_state.h"
#include "support/qt_printers.h"
#include "game_state_view.h"

#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct OverlayCase {
    const char* name;
    friend void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }
    // Rows fill these by position: "paused" starts with true, true, false, false, so it is playing
    // and paused but neither over nor cleared.
    bool playing, paused, over, cleared;
    GameStateView::Overlay overlay;
    bool hud;
};

using Overlay = GameStateView::Overlay;
// Rows with several flags set fix the order of precedence: cleared beats over, over beats paused,
// and paused counts only while playing. The HUD shows during play and under the pause menu, and
// with no other overlay.
const OverlayCase kOverlays[] = {
    {"start_menu", false, false, false, false, Overlay::StartMenu, false},
    {"playing", true, false, false, false, Overlay::None, true},
    {"paused", true, true, false, false, Overlay::PauseMenu, true},
    {"game_over", true, false, true, false, Overlay::GameOver, false},
    {"stage_cleared", false, false, false, true, Overlay::StageVictory, false},
    {"cleared_and_over", false, false, true, true, Overlay::StageVictory, false},
    {"paused_on_the_start_menu", false, true, false, false, Overlay::StartMenu, false},
    {"over_while_paused_flag_set", true, true, true, false, Overlay::GameOver, false},
};

class OverlayRuleTest : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(OverlayRuleTest, FirstMatchWins)
{
    const OverlayCase& c = GetParam();
    GameState s(nullptr);
    // All four flags are set in every case, so the result does not lean on the model's defaults
    // for them.
    s.isPlaying = c.playing;
    s.isPaused = c.paused;
    s.isGameOver = c.over;
    s.isStageCleared = c.cleared;
    EXPECT_EQ(overlayFor(s), c.overlay);
    EXPECT_EQ(hudVisibleFor(s), c.hud);
}

INSTANTIATE_TEST_SUITE_P(Flags, OverlayRuleTest, ::testing::ValuesIn(kOverlays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatOneDecimalTest, RoundsHalvesUp)
{
    // 6.25 is exact in binary and so a true half: rounding to even would give 6.2, rounding up
    // gives 6.3. 4.95 checks the carry into the whole part.
    const std::pair<double, const char*> cases[] = {{3.42, "3.4"}, {6.25, "6.3"}, {4.95, "5.0"}, {5.0, "5.0"},
                                                    {0.04, "0.0"}, {0.05, "0.1"}, {77.7777, "77.8"}, {0, "0.0"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatOneDecimal(value), QString::fromLatin1(text)) << value;
}

// The screens re-evaluate their bindings only when something they read has
// changed, not on every frame of the model, and then only the bindings of what
// changed: each property has its own signal.
struct ViewChangeCase {
    const char* name;
    friend void PrintTo(const ViewChangeCase& c, std::ostream* os) { *os << c.name; }
    // A plain function pointer, so the lambdas in the table cannot capture anything and work only
    // on the model they are given.
    void (*change)(GameState&);
    // The properties (or list models) told of the change; none when unseen.
    std::vector<const char*> told;
};

// One change may tell several names: freezeTimer feeds a number and its text, and a stage's stars
// feed both the total and the stage list. A name told but not listed fails the case, as does one
// listed but not told.
const ViewChangeCase kViewChanges[] = {
    {"nothing", [](GameState&) {}, {}},
    {"balloons_only", [](GameState& s) { s.balloons.push_back(Balloon::create(0.5, 100, 300)); }, {}},
    {"aim_only", [](GameState& s) { s.aimPower = 0.7; }, {}},
    {"score", [](GameState& s) { s.score += 10; }, {"score", "isNewRecord"}},
    {"lives", [](GameState& s) { s.lives -= 1; }, {"lives"}},
    {"freeze_timer", [](GameState& s) { s.freezeTimer = 2.5; }, {"freezeTimer", "freezeText"}},
    {"paused", [](GameState& s) { s.isPaused = true; }, {"isPaused"}},
    {"coins", [](GameState& s) { s.totalCoins += 1; }, {"totalCoins"}},
    {"launcher_unlocked", [](GameState& s) { s.unlockedShooterIds.append(QStringLiteral("carnival_dart")); },
     {"launchers"}},
    {"stage_stars", [](GameState& s) { s.stageStars[1] = 2; }, {"totalStarsEarned", "stages"}},
    {"stage_mode", [](GameState& s) { s.gameMode = GameMode::stage; }, {"isStageMode"}},
};

// Records which of the view's properties told a change, by name; the list
// models count as the property that holds them.
class ToldRecorder {
public:
    explicit ToldRecorder(GameStateView& view)
    {
        const QMetaObject* meta = view.metaObject();
        // Starting at propertyOffset leaves out what the view inherits, such as objectName from
        // QObject.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            if (p.hasNotifySignal())
                _spies.emplace_back(p.name(), std::make_unique<QSignalSpy>(&view, p.notifySignal()));
        }
        // The lists report changes through their own rows, so they are watched by dataChanged;
        // rows inserted or a model reset would not be recorded.
        _spies.emplace_back("stages", std::make_unique<QSignalSpy>(view.stages(), &QAbstractItemModel::dataChanged));
        _spies.emplace_back("launchers",
                            std::make_unique<QSignalSpy>(view.launchers(), &QAbstractItemModel::dataChanged));
    }

    // Each name told since the last call, as often as it was told.
    std::multiset<std::string> take()
    {
        // A multiset keeps repeats, so a property told twice for one change does not match a list
        // that names it once.
        std::multiset<std::string> told;
        for (auto& [name, spy] : _spies) {
            for (int i = 0; i < spy->count(); ++i)
                told.insert(name);
            spy->clear();
        }
        return told;
    }

private:
    // The spies are held by pointer because a QSignalSpy can be neither copied nor moved when the
    // vector grows.
    std::vector<std::pair<std::string, std::unique_ptr<QSignalSpy>>> _spies;
};

class ViewChangeTest : public ::testing::TestWithParam<ViewChangeCase> {};

TEST_P(ViewChangeTest, TheViewTellsOnlyWhatTheScreensCanSee)
{
    GameState s(nullptr);
    GameStateView view(s);
    ToldRecorder recorder(view);
    GetParam().change(s);
    // The cases write plain fields, which send nothing themselves; this signal is what makes the
    // view look at the model again.
    emit s.changed();
    const std::vector<const char*>& expected = GetParam().told;
    EXPECT_EQ(recorder.take(), std::multiset<std::string>(expected.begin(), expected.end()));
    emit s.changed();
    EXPECT_TRUE(recorder.take().empty()) << "the same state twice is one change";
}

TEST(ViewSignalsTest, EveryChangingPropertyHasASignalOfItsOwn)
{
    GameState s(nullptr);
    GameStateView view(s);
    const QMetaObject* meta = view.metaObject();
    std::set<int> notifySignals;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        // A constant property never changes, so it needs no signal.
        if (p.isConstant())
            continue;
        ASSERT_TRUE(p.hasNotifySignal()) << p.name();
        // insert reports false when the index is already in the set, which means an earlier
        // property uses the same signal.
        EXPECT_TRUE(notifySignals.insert(p.notifySignalIndex()).second) << p.name() << " shares its signal";
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, ViewChangeTest, ::testing::ValuesIn(kViewChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

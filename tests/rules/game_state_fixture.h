#pragma once

#include "game_state.h"
#include "file_preference_store.h"
#include "support/event_loop.h"
#include "support/qt_printers.h"
#include "support/scripted_random.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A normal balloon already above the top edge: the next frame it escapes and
// costs a life.
inline Balloon escapingBalloon()
{
    Balloon b;
    b.y = -100;
    b.radius = 25;
    return b;
}

// A GameState on a real progress file in a temporary folder, with scripted
// randomness and a count of its change notifications.
class GameStateFixture : public ::testing::Test {
protected:
    QString prefsPath() const { return dir.filePath(QStringLiteral("zephyrix/preferences.json")); }

    void writePrefs(const QByteArray& json)
    {
        QDir().mkpath(QFileInfo(prefsPath()).absolutePath());
        QFile file(prefsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }

    // Opens the store and the model, and waits for the stored progress.
    // `faultHook` looks at (or fails) each step of the store's saves.
    GameState& open(std::vector<double> script = {}, SaveFaultHook faultHook = {})
    {
        state.reset();
        store = std::make_unique<FilePreferenceStore>(prefsPath(), std::move(faultHook));
        auto random = std::make_unique<ScriptedRandom>(std::move(script));
        this->random = random.get();
        state = std::make_unique<GameState>(store.get(), std::move(random));
        notifications = 0;
        QObject::connect(state.get(), &GameState::changed, [this] { ++notifications; });
        EXPECT_TRUE(runEventsUntil([this] { return notifications > 0; })) << "stored progress never arrived";
        notifications = 0;
        return *state;
    }

    // Every pending save reaches the disk; returns the file's records.
    QJsonObject savedPrefs()
    {
        drainEvents();
        store->flush();
        drainEvents();
        store->flush();
        QFile file(prefsPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    QTemporaryDir dir;
    std::unique_ptr<FilePreferenceStore> store;
    std::unique_ptr<GameState> state;
    ScriptedRandom* random = nullptr;
    int notifications = 0;
};

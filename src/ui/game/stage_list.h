#pragma once

#include "game_state.h"
#include "row_progress.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The stages in order for the stage sheet, one row each: number, title,
// description, coinReward (from the catalog), unlocked and stars (from the
// player's progress). Only rows whose progress changed are told as changed.
class StageList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from a GameStateView")
public:
    enum Role { NumberRole = Qt::UserRole + 1, TitleRole, DescriptionRole, CoinRewardRole, UnlockedRole, StarsRole };

    explicit StageList(const GameState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Reads the progress again and tells the rows that changed.
    void refresh();

private:
    struct Progress {
        bool unlocked;
        int stars;
        bool operator==(const Progress&) const = default;
    };
    Progress progressOf(int row) const;

    const GameState& _s;
    RowProgress<Progress> _rows;
};

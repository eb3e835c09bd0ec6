#pragma once

#include "game_state.h"
#include "row_progress.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The launchers in shop order for the armory, one row each: launcherId, name,
// emoji, projectileName, description, price, launcherColor (from the catalog),
// and active, owned and affordable (from the player's progress). Only rows
// whose standing changed are told as changed.
class LauncherList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from a GameStateView")
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        EmojiRole,
        ProjectileNameRole,
        DescriptionRole,
        PriceRole,
        ColorRole,
        ActiveRole,
        OwnedRole,
        AffordableRole,
    };

    explicit LauncherList(const GameState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Reads the progress again and tells the rows that changed.
    void refresh();

private:
    struct Standing {
        bool active, owned, affordable;
        bool operator==(const Standing&) const = default;
    };
    Standing standingOf(int row) const;

    const GameState& _s;
    RowProgress<Standing> _rows;
};

/*
 * Serves the launcher catalog to views, reading the fixed texts from ToyShooter::all() on each
 * call but the player's standing from the copy in _rows. That copy is filled at construction and
 * changes only in refresh(), so until refresh() runs data() keeps giving the old flags. One row
 * number indexes both catalog and copy, so their order must match.
 */
#include "launcher_list.h"

#include <QColor>

// Filling _rows already calls standingOf(), which reads _s, so _s must stay declared before _rows.
LauncherList::LauncherList(const GameState& state, QObject* parent)
    : QAbstractListModel(parent),
      _s(state),
      _rows(int(ToyShooter::all().size()), [this](int row) { return standingOf(row); })
{
}

LauncherList::Standing LauncherList::standingOf(int row) const
{
    const ToyShooter& launcher = ToyShooter::all()[row];
    // Affordable compares coins with the price alone, so an owned launcher can be affordable too.
    return {_s.activeShooter->id == launcher.id, _s.unlockedShooterIds.contains(launcher.id),
            _s.totalCoins >= launcher.price};
}

int LauncherList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : _rows.size();
}

QVariant LauncherList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ToyShooter& launcher = ToyShooter::all()[index.row()];
    const Standing& standing = _rows[index.row()];
    switch (role) {
    case IdRole: return launcher.id.toString();
    case NameRole: return launcher.name.toString();
    case EmojiRole: return launcher.emoji.toString();
    case ProjectileNameRole: return launcher.projectileName.toString();
    case DescriptionRole: return launcher.description.toString();
    case PriceRole: return int(launcher.price);
    case ColorRole: return QColor::fromRgba(launcher.color);
    case ActiveRole: return standing.active;
    case OwnedRole: return standing.owned;
    case AffordableRole: return standing.affordable;
    default: return {};
    }
}

QHash<int, QByteArray> LauncherList::roleNames() const
{
    return {{IdRole, "launcherId"},
            {NameRole, "name"},
            {EmojiRole, "emoji"},
            {ProjectileNameRole, "projectileName"},
            {DescriptionRole, "description"},
            {PriceRole, "price"},
            {ColorRole, "launcherColor"},
            {ActiveRole, "active"},
            {OwnedRole, "owned"},
            {AffordableRole, "affordable"}};
}

void LauncherList::refresh()
{
    // Each row's copy is replaced before its dataChanged goes out, so a view reading back gets the
    // new standing.
    _rows.refresh([this](int row) { return standingOf(row); },
                  [this](int row) { emit dataChanged(index(row), index(row), {ActiveRole, OwnedRole, AffordableRole}); });
}

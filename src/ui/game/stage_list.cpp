/*
 * Serves the stage catalog to views, taking titles and rewards from GameLevel::all() and the
 * player's progress from a copy held per row. The copy is made at construction and renewed by
 * refresh(), which must follow a change of progress for the views to see it.
 */
#include "stage_list.h"

StageList::StageList(const GameState& state, QObject* parent)
    : QAbstractListModel(parent),
      _s(state),
      _rows(int(GameLevel::all().size()), [this](int row) { return progressOf(row); })
{
}

StageList::Progress StageList::progressOf(int row) const
{
    const int number = GameLevel::all()[row].number;
    const auto stars = _s.stageStars.find(number);
    // With unlockedStage at 3, stages 1 to 3 are open and 4 is locked; a stage with no entry in
    // stageStars counts as 0 stars.
    return {number <= _s.unlockedStage, stars == _s.stageStars.end() ? 0 : stars->second};
}

int StageList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : _rows.size();
}

QVariant StageList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const GameLevel& level = GameLevel::all()[index.row()];
    const Progress& progress = _rows[index.row()];
    switch (role) {
    case NumberRole: return level.number;
    case TitleRole: return level.title.toString();
    case DescriptionRole: return level.description.toString();
    case CoinRewardRole: return int(level.coinReward);
    case UnlockedRole: return progress.unlocked;
    case StarsRole: return progress.stars;
    default: return {};
    }
}

QHash<int, QByteArray> StageList::roleNames() const
{
    return {{NumberRole, "number"},         {TitleRole, "title"},       {DescriptionRole, "description"},
            {CoinRewardRole, "coinReward"}, {UnlockedRole, "unlocked"}, {StarsRole, "stars"}};
}

void StageList::refresh()
{
    // Only the two progress roles are named, since the catalog texts are not compared here.
    _rows.refresh([this](int row) { return progressOf(row); },
                  [this](int row) { emit dataChanged(index(row), index(row), {UnlockedRole, StarsRole}); });
}

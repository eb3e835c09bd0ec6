#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>

// `root` with the first object of its array `list` changed by `change`, for
// spoiling one record of a scene snapshot.
inline QJsonObject withFirst(QJsonObject root, const QString& list, const std::function<void(QJsonObject&)>& change)
{
    QJsonArray items = root[list].toArray();
    QJsonObject first = items[0].toObject();
    change(first);
    items[0] = first;
    root[list] = items;
    return root;
}

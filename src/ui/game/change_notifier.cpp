/*
 * Takes a first reading of the owner's properties; each later look compares a new reading with it
 * and invokes the signals of those that differ.
 */
#include "change_notifier.h"

ChangeNotifier::ChangeNotifier(QObject& owner) : _owner(owner)
{
    const QMetaObject* meta = owner.metaObject();
    // Starting at the offset leaves out inherited properties such as objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isConstant() || !property.hasNotifySignal())
            continue;
        _watched.push_back({property, property.notifySignal(), property.read(&owner)});
    }
}

void ChangeNotifier::look()
{
    for (Watched& w : _watched) {
        QVariant now = w.property.read(&_owner);
        if (now == w.last)
            continue;
        // Stored before the signal goes out, so a slot that calls look() again does not report the
        // same change twice.
        w.last = std::move(now);
        w.notify.invoke(&_owner, Qt::DirectConnection);
    }
}

#pragma once

#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <vector>

// Tells each property of an object's own class through that property's NOTIFY
// signal when its value has changed since the last look. The properties are
// found through the meta-object, so a property added to the class takes part
// without being listed anywhere else. Constant properties are left out.
class ChangeNotifier {
public:
    explicit ChangeNotifier(QObject& owner);

    // Reads every property and emits the signal of each one whose value differs
    // from what the last call read. Signals are emitted in declaration order.
    void look();

private:
    struct Watched {
        QMetaProperty property;
        QMetaMethod notify;
        QVariant last;
    };
    QObject& _owner;
    std::vector<Watched> _watched;
};

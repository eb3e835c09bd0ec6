/*
 * Queues a write's result on the context's thread; without a callback or a context, nothing is
 * queued.
 */
#include "preference_store.h"

#include <QMetaObject>
#include <QPointer>

void postCompletion(QObject* context, PreferenceStore::Done done, bool ok)
{
    if (!done || !context)
        return;
    QPointer<QObject> guard(context);
    QMetaObject::invokeMethod(
        context,
        [guard, done = std::move(done), ok] {
            if (guard)
                done(ok);
        },
        Qt::QueuedConnection);
}

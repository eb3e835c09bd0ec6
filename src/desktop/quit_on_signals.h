#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT (a desktop logging out, `kill`, Ctrl+C in a
// terminal) into QCoreApplication::quit(), so the program ends the way
// closing its window ends it: the progress still held in memory is saved
// and the single-copy lock is released. A second signal while the program
// quits ends it at once, as by default. One instance at a time; nothing on
// systems without these signals.
class QuitOnSignals final : public QObject {
    Q_OBJECT
public:
    explicit QuitOnSignals(QObject* parent = nullptr);
    // Puts the default handling back.
    ~QuitOnSignals() override;

    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

private:
    void onSignal();

    QSocketNotifier* _notifier = nullptr;
};

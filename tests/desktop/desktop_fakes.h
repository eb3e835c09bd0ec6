#pragma once

#include "audio_output.h"
#include "text_clipboard.h"
#include "url_opener.h"

#include <QList>
#include <QUrl>

// Stand-ins for the speakers, the browser and the clipboard: they record what
// the desktop host asked of them and never reach the real desktop.
struct FakeAudio final : AudioOutput {
    void play(SoundEffect effect) override { played.append(effect); }
    void setVolume(double volume) override { volumes.append(volume); }
    QList<SoundEffect> played;
    QList<double> volumes;
};

struct FakeOpener final : UrlOpener {
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return succeeds;
    }
    QList<QUrl> opened;
    bool succeeds = true;
};

struct FakeClipboard final : TextClipboard {
    void setText(const QString& text) override { texts.append(text); }
    QStringList texts;
};

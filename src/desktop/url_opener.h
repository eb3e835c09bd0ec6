#pragma once

#include <QUrl>

// Hands an address to whatever the desktop opens it with (browser, mail
// program). Returns false when nothing could take it.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl& url) = 0;
};

// The desktop's own URL handler; no shell is involved.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override;
};

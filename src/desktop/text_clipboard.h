#pragma once

#include <QString>

// Somewhere to put a text the player can paste elsewhere.
class TextClipboard {
public:
    virtual ~TextClipboard() = default;
    virtual void setText(const QString& text) = 0;
};

// The system clipboard.
class SystemClipboard final : public TextClipboard {
public:
    void setText(const QString& text) override;
};

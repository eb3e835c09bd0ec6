#pragma once

#include "desktop_host.h"
#include "system_audio_output.h"
#include "text_clipboard.h"
#include "url_opener.h"

// The desktop host with the real speakers, browser and clipboard, installed
// as the game's native actions channel and click sound while it lives.
class DesktopHostSetup {
public:
    DesktopHostSetup();
    DesktopHost& host() { return _host; }

private:
    SystemAudioOutput _audio;
    DesktopUrlOpener _opener;
    SystemClipboard _clipboard;
    DesktopHost _host;
};

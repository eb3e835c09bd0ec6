#pragma once

#include "services/desktop_host.h"
#include "services/system_audio_output.h"
#include "services/text_clipboard.h"
#include "services/url_opener.h"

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

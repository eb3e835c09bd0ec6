/*
 * Installs the host once the devices it refers to exist.
 */
#include "desktop_host_setup.h"

DesktopHostSetup::DesktopHostSetup() : _host(_audio, _opener, _clipboard)
{
    _host.install();
}

#pragma once

#include "host_channel.h"

#include <functional>

// The "native actions" channel and the platform click sound, shared by the
// sound and social services. Until a channel is installed every call is
// answered as unhandled.
QString nativeActionsChannelName();
void setNativeActionsChannel(HostChannel* channel);
HostChannel* nativeActionsChannel();

// Sends one call on the native actions channel (or answers it as unhandled).
void invokeNativeAction(const QString& method, const std::optional<QVariantMap>& arguments,
                        HostChannel::ReplyHandler onReply = {});

void setPlatformClickSound(std::function<void()> click);
void playPlatformClickSound();

// A host's error text made safe for a single log line: control characters,
// line separators and direction overrides and isolates become spaces, a lone
// half of a surrogate pair becomes U+FFFD, and the text is cut after 500
// whole characters.
QString sanitizedHostError(const QString& error);

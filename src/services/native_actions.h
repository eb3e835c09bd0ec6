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
// line separators and direction overrides and isolates become spaces, the
// invisible direction marks (U+200E, U+200F, U+061C) are dropped, a lone half
// of a surrogate pair becomes U+FFFD, and the text is cut to at most 500
// characters between two graphemes, so no emoji or flag is split.
QString sanitizedHostError(const QString& error);

/*
 * Stands in for an ad network: initialization only logs and reports completion, and a rewarded ad
 * grants its reward without showing anything.
 */
#include "ad_service.h"

#include <QTimer>

Q_LOGGING_CATEGORY(lcAds, "zephyrix.ads")

AdService& AdService::instance()
{
    static AdService* service = new AdService;  // lives until the process ends
    return *service;
}

void AdService::initialize(std::function<void()> completed)
{
    qCDebug(lcAds).noquote() << "[AdService] Mobile Ads not supported on this platform. Running in mock/fallback mode.";
    // The service is the timer's context and is never destroyed, so a pending completion is not
    // cancelled.
    QTimer::singleShot(0, this, [completed = std::move(completed)] {
        if (completed)
            completed();
    });
}

void AdService::showRewardedAd(const std::function<void()>& onRewarded, const std::function<void()>& onUnavailable)
{
    Q_UNUSED(onUnavailable);
    qCDebug(lcAds).noquote() << "[AdService] Simulating rewarded ad on non-mobile platform.";
    if (onRewarded)
        onRewarded();
}

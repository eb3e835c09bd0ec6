#pragma once

#include <QLoggingCategory>
#include <QObject>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcAds)

// Rewarded advertisements. The desktop has no ad network, so every reward is
// granted at once. One shared instance per process.
class AdService : public QObject {
    Q_OBJECT
public:
    static AdService& instance();

    // Completes on the next turn of the event loop.
    void initialize(std::function<void()> completed);
    // Runs onRewarded before returning; onUnavailable is kept for a real network.
    void showRewardedAd(const std::function<void()>& onRewarded, const std::function<void()>& onUnavailable);

private:
    AdService() = default;
};

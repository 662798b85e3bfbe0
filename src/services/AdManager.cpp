#include "services/AdManager.h"

void AdManager::ShowRewardedVideo(const std::string& /*location*/,
                                  std::function<void(bool)> callback) {
    if (callback) {
        callback(false);
    }
}

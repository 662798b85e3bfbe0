#pragma once

#include <functional>
#include <string>

#include "foundation/Singleton.h"

// The application-wide door to rewarded advertisements. The mediation backend derives from it;
// until a scene places one, Ins() is null and callers grant nothing through it.
class AdManager : public NimloExtension::Common::Singleton<AdManager> {
public:
    // Shows a rewarded video; `callback` runs once, true when the reward was earned. `location`
    // is the placement reported to analytics. This base has no backend, so it answers false.
    virtual void ShowRewardedVideo(const std::string& location, std::function<void(bool)> callback);
};

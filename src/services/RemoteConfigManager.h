#pragma once

#include "foundation/Singleton.h"

// The door to remote configuration. For now it only answers whether the fetch has finished,
// which is also the sign that the app-services platform has started: analytics events wait
// for it. No scene places one yet, so until the fetch exists every analytics event waits.
class RemoteConfigManager : public NimloExtension::Common::Singleton<RemoteConfigManager> {
public:
    bool IsFetchComplete() const { return isFetchComplete; }
    void SetIsFetchComplete(bool value) { isFetchComplete = value; }

private:
    bool isFetchComplete = false;
};

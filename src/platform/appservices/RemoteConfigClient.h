#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

// The remote-configuration service: key/value texts fetched once a run and activated. Every
// operation answers on a later frame, on the main thread, as a real fetch over the network
// does. With none installed nothing ever answers.
class RemoteConfigClient {
public:
    virtual ~RemoteConfigClient() = default;

    // The values read for keys that neither the fetch nor an earlier activation gave.
    virtual void SetDefaults(std::map<std::string, std::string> defaults,
                             std::function<void()> done) = 0;
    // Asks for the current values; zero seconds of cache expiry always asks the source.
    virtual void Fetch(double cacheExpirySeconds, std::function<void()> done) = 0;
    virtual bool LastFetchSucceeded() const = 0;
    // Makes the fetched values the ones read (and remembers them for later runs).
    virtual void Activate(std::function<void()> done) = 0;
    // The activated value, else the default, else the empty text.
    virtual std::string GetString(const std::string& key) const = 0;

    static void Use(RemoteConfigClient* client) { current = client; }
    // The installed client, or one that never answers; never null.
    static RemoteConfigClient& Current();

private:
    static inline RemoteConfigClient* current = nullptr;
};

}  // namespace engine

#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/appservices/RemoteConfigClient.h"
#include "platform/appservices/RemoteConfigFile.h"

namespace engine {

// Remote configuration read from a JSON file of key/value texts that a designer or a test
// writes (see RemoteConfigFile for its form). A fetch reads the file every time; a missing or
// broken file is a failed fetch and changes nothing. Activated values are kept in a cache file
// in the save folder, as a real client keeps them on the device, and are the values read at
// the next start until a fetch is activated again.
//
// Like a fetch over the network, every operation answers on a later call of Update, which the
// app makes once a frame; an operation asked for while Update answers waits for the next one.
class FileRemoteConfigClient final : public RemoteConfigClient {
public:
    static constexpr const char* FILE_NAME = "remote-config.json";
    static constexpr const char* CACHE_FILE_NAME = "remote-config-cache.json";

    FileRemoteConfigClient(std::filesystem::path configFile,
                           const std::filesystem::path& saveFolder);

    // $XDG_CONFIG_HOME/cornermart/remote-config.json, else
    // $HOME/.config/cornermart/remote-config.json.
    static std::filesystem::path DefaultPath();

    void SetDefaults(std::map<std::string, std::string> defaults,
                     std::function<void()> done) override;
    void Fetch(double cacheExpirySeconds, std::function<void()> done) override;
    bool LastFetchSucceeded() const override { return lastFetchSucceeded; }
    void Activate(std::function<void()> done) override;
    std::string GetString(const std::string& key) const override;

    void Update();

    const std::filesystem::path& ConfigFile() const { return configFile; }
    const std::filesystem::path& CacheFile() const { return cacheFile; }

private:
    void Answer(std::function<void()> work, std::function<void()> done);
    void ReadConfigFile();
    void ActivateFetched();
    void ReadCache();

    std::filesystem::path configFile;
    std::filesystem::path cacheFile;
    RemoteConfigFile::Values defaults;
    RemoteConfigFile::Values fetched;
    RemoteConfigFile::Values activated;
    bool hasFetched = false;
    bool lastFetchSucceeded = false;
    // Each operation's work and answer, in the order asked.
    std::vector<std::function<void()>> pending;
};

}  // namespace engine

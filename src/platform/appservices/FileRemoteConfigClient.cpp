/*
 * Serves configuration texts from three sets: defaults, fetched and activated. Fetch fills the
 * fetched set from the config file, Activate copies it to the activated set and the cache file,
 * and GetString reads activated values before defaults. SetDefaults, Fetch and Activate only queue
 * their work, so nothing they ask for is visible until Update runs the queue in order.
 */
#include "platform/appservices/FileRemoteConfigClient.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/core/Debug.h"

namespace engine {

namespace {

constexpr const char* LOG_PREFIX = "Remote config: ";

std::filesystem::path HomeFolder() {
    // An empty HOME counts as unset, and the user database is asked next.
    if (const char* home = std::getenv("HOME"); home && home[0]) {
        return home;
    }
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? user->pw_dir : ".";
}

}  // namespace

FileRemoteConfigClient::FileRemoteConfigClient(std::filesystem::path configFile,
                                               const std::filesystem::path& saveFolder)
    : configFile(std::move(configFile)), cacheFile(saveFolder / CACHE_FILE_NAME) {
    // Loads the last activated values at once, so GetString can answer with them before any fetch.
    ReadCache();
}

std::filesystem::path FileRemoteConfigClient::DefaultPath() {
    // The XDG rules ignore a relative value as they ignore an empty one.
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path folder =
        configHome && configHome[0] == '/' ? configHome : HomeFolder() / ".config";
    return folder / "cornermart" / FILE_NAME;
}

void FileRemoteConfigClient::SetDefaults(std::map<std::string, std::string> values,
                                         std::function<void()> done) {
    // Replaces the whole set of defaults; keys of an earlier call are not merged in.
    Answer([this, values = std::move(values)]() mutable { defaults = std::move(values); },
           std::move(done));
}

void FileRemoteConfigClient::Fetch(double /*cacheExpirySeconds*/, std::function<void()> done) {
    // A file costs nothing to read, so every fetch reads it whatever the expiry says.
    Answer([this] { ReadConfigFile(); }, std::move(done));
}

void FileRemoteConfigClient::Activate(std::function<void()> done) {
    Answer([this] { ActivateFetched(); }, std::move(done));
}

std::string FileRemoteConfigClient::GetString(const std::string& key) const {
    // A key activated with an empty text still counts as found and hides its default.
    if (const auto found = activated.find(key); found != activated.end()) {
        return found->second;
    }
    const auto found = defaults.find(key);
    return found != defaults.end() ? found->second : std::string();
}

void FileRemoteConfigClient::Update() {
    // Emptying the queue first lets a callback ask for more work without growing the vector being
    // looped over.
    std::vector<std::function<void()>> answering = std::exchange(pending, {});
    for (std::function<void()>& answer : answering) {
        answer();
    }
}

void FileRemoteConfigClient::Answer(std::function<void()> work, std::function<void()> done) {
    pending.push_back([work = std::move(work), done = std::move(done)] {
        // The work runs before the callback, so after a fetch the callback already sees the new
        // LastFetchSucceeded.
        work();
        if (done) {
            done();
        }
    });
}

void FileRemoteConfigClient::ReadConfigFile() {
    std::string fault;
    bool missing = false;
    std::optional<RemoteConfigFile::Values> values =
        RemoteConfigFile::Read(configFile, fault, missing);
    // Reports the latest fetch only. After a good fetch and then a failed one this is false, yet
    // the fetched set still holds the good values and can be activated.
    lastFetchSucceeded = values.has_value();
    if (values) {
        fetched = std::move(*values);
        hasFetched = true;
    } else if (missing) {
        Debug::Log(std::string(LOG_PREFIX) + "no file at " + configFile.string() +
                   "; the fetch failed and the values in force stay");
    } else {
        Debug::LogWarning(std::string(LOG_PREFIX) + configFile.string() + " " + fault +
                          "; the fetch failed and the values in force stay");
    }
}

void FileRemoteConfigClient::ActivateFetched() {
    // As a real client does, activating without a fetched set changes nothing.
    if (!hasFetched) {
        return;
    }
    // Copied, not moved, so activating again without another fetch yields the same values.
    activated = fetched;
    std::string fault;
    if (!RemoteConfigFile::Write(cacheFile, activated, fault)) {
        Debug::LogWarning(std::string(LOG_PREFIX) + "the cache " + cacheFile.string() + " " +
                          fault + "; the activated values hold for this run only");
    }
}

void FileRemoteConfigClient::ReadCache() {
    std::string fault;
    bool missing = false;
    std::optional<RemoteConfigFile::Values> values =
        RemoteConfigFile::Read(cacheFile, fault, missing);
    if (values) {
        activated = std::move(*values);
    } else if (!missing) {
        // A missing cache stays silent, as it is normal before the first activation.
        Debug::LogWarning(std::string(LOG_PREFIX) + "the cache " + cacheFile.string() + " " +
                          fault + "; it is ignored until the next activation replaces it");
    }
}

}  // namespace engine

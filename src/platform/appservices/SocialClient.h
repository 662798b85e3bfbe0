#pragma once

namespace engine {

// The social platform: the game only starts it. The app installs the client; with none
// installed a client that only remembers the start is used.
class SocialClient {
public:
    virtual ~SocialClient() = default;

    virtual bool IsInitialized() const = 0;
    // Starts the client without waiting for or hearing its answer.
    virtual void Init() = 0;

    static void Use(SocialClient* client) { current = client; }
    static SocialClient& Current();

private:
    static inline SocialClient* current = nullptr;
};

}  // namespace engine

#pragma once
// SocialSdk: the social platform's SDK, which the game only initialises, with the settings of the
// application's build and no callbacks (its identity is no part of the game's code). The desktop
// build uses DesktopSocialSdk; a phone build installs the platform's with Use.

namespace Platform {

class SocialSdk {
  public:
    virtual ~SocialSdk() = default;

    // Initialises the SDK; later calls do nothing.
    virtual void Initialize() = 0;
    // True once Initialize has run.
    virtual bool IsInitialized() const = 0;

    // --- The SDK in use ---
    // The desktop one unless a backend set another.
    static SocialSdk& Current();
    // Backend use: the SDK from now on (nullptr: the desktop one again).
    static void Use(SocialSdk* sdk);
};

// The desktop stand-in: no network; initialising is logged once.
class DesktopSocialSdk : public SocialSdk {
  public:
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }

  private:
    bool initialized_ = false;
};

}  // namespace Platform

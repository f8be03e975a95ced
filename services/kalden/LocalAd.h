#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Connection.h"
#include "engine/events/Event.h"

namespace kalden {

// The house-ad screen object: a full-screen page with one object per advertised
// application and orientation, a close button and a timer label.
class ILocalAdScreen {
public:
    virtual ~ILocalAdScreen() = default;

    engine::Event<> CloseClicked;
    // The advertisement itself was clicked.
    engine::Event<> AdClicked;

    virtual void SetVisible(bool visible) = 0;
    virtual void SetObjectActive(const std::string& objectName, bool active) = 0;
    virtual void SetTimerVisible(bool visible) = 0;
    virtual void SetTimerText(const std::string& text) = 0;
    virtual void SetCloseVisible(bool visible) = 0;
    // Screen width / height.
    virtual float AspectRatio() const = 0;
};

// The publisher's full-screen advertisement of its other applications. Entries rotate
// across shows, skipping the running application; the close button appears after
// `blockAdTimeMax` seconds of real time, also while the game's time is stopped. With no
// entries a show completes at once.
class LocalAd {
public:
    static constexpr const char* kResourceName = "LocalAd";
    static constexpr const char* kStoreDetailsUrl = "https://play.google.com/store/apps/details?id=";

    struct Ads {
        std::string horizontalObj;
        std::string verticalObj;
        std::string applicationIdentifier;
        std::string marketGameName;
        std::string marketGameId;
    };

    // What a show silences and stops, and gives back afterwards. Empty members are skipped.
    struct AppControls {
        std::function<float()> volume;
        std::function<void(float)> setVolume;
        std::function<bool()> audioPaused;
        std::function<void(bool)> setAudioPaused;
        std::function<float()> timeScale;
        std::function<void(float)> setTimeScale;
    };

    struct Environment {
        std::vector<Ads> ads;
        AppControls controls;
        float blockAdTimeMax = 6.0f;
        // The running application's identifier.
        std::string applicationIdentifier;
        // Makes the screen object on the first show (the "LocalAd" resource).
        std::function<std::unique_ptr<ILocalAdScreen>()> createScreen;
        std::function<void(const std::string& url)> openUrl;
    };

    inline static engine::Event<> OnHide;

    static void Configure(Environment environment);
    static void Reset();
    // Null before the first show.
    static LocalAd* Instance();
    static bool HasEntries();
    static const AppControls& Controls();

    // Creates the screen on first use and shows the next entry; with no entries (or no
    // screen) raises OnHide at once.
    static void Show();

    // Ticks the close button's timer with real seconds.
    static void Update(float unscaledDeltaSeconds);

    void Hide();
    // Opens the store page of the entry shown; only for an identifier of letters, digits, '.'
    // and '_'.
    void GoToUrl();

    int Index() const { return index_; }
    bool IsShown() const { return shown_; }
    float BlockCloseWindowTimer() const { return blockCloseWindowTimer_; }
    // The store address for an identifier, empty when it is not a valid one.
    static std::string StoreUrl(const std::string& applicationIdentifier);

private:
    explicit LocalAd(std::unique_ptr<ILocalAdScreen> screen);
    void ShowNext();
    void DeactivateEntries();
    void Tick(float deltaSeconds);
    bool IsThisApplication(const Ads& entry) const;

    std::unique_ptr<ILocalAdScreen> screen_;
    engine::Connection closeClicked_;
    engine::Connection adClicked_;
    float blockCloseWindowTimer_ = 0.0f;
    bool verticalOrientation_ = false;
    int index_ = -1;
    bool shown_ = false;
};

}  // namespace kalden

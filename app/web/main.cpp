// fulcrum for the web: the game in a browser tab, with progress kept in the browser.
#include <cstdlib>
#include <string>

#include "app/web/WebHost.h"
#include "app/web/WebPage.h"
#include "app/web/WebStorage.h"
#include "app/web/WebTabLock.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "platform/audio/PendingClip.h"

namespace {
constexpr const char* DataFolder = "/data";
constexpr const char* AssetsFolder = "/assets";  // the data package's place

// The page's one host, which owns the engine; the browser's main loop reaches it here.
App::Web::WebHost& Host() {
    static App::Web::WebHost host;
    return host;
}

// The game reads the device language from the locale variables, as on the desktop.
void UseBrowserLanguage() {
    const std::string tag = App::Web::WebPage::Language();
    if (tag.empty()) return;
    setenv("LANGUAGE", tag.c_str(), 1);
    setenv("LANG", (tag + ".UTF-8").c_str(), 1);
}

void StartGame() {
    App::Web::WebPage::Mark("storage");
    std::string error;
    if (!Host().Start(error)) App::Web::WebPage::ShowError("The game cannot start: " + error);
}
}  // namespace

int main() {
    App::Web::WebPage::Mark("main");
    auto& host = Host();
    host.CaptureLog();
    App::Web::WebPage::InstallHooks({[] { return Host().State(); }, [] { return Host().FrameTimes(); },
                                     [] { return Host().ScreenState(); },
                                     [](const std::string& name) { return Host().Rect(name); },
                                     [] { return Host().DrawnFrames(); }});
    Platform::Resources::SetRoot(AssetsFolder);
    // The music is made between frames and joins when it is done; the first frame never waits.
    Platform::PendingClip::SetHandOver(Platform::PendingClip::HandOver::WhenReady);
    Platform::Storage::SetPersistentDataPath(DataFolder);
    UseBrowserLanguage();
    // Nothing of the renderer or the content needs the saves: they start while the saves come.
    host.StartRenderer();
    host.LoadContentSoon();
    // One tab plays; the saves must be read back before the game's first look at them.
    App::Web::WebTabLock::Acquire([] { App::Web::WebStorage::Mount(DataFolder, StartGame); },
                                  [] { Host().StopForOtherTab(); });
    return 0;
}

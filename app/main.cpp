// Brimble: reads the command line, sets up the engine and the game, and runs in a window or headless.
#include "Device.h"
#include "Options.h"
#include "PrefsOptions.h"
#include "Runs.h"
#include "ScratchDataDirectory.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScriptedShareService.h"
#include "engine/platform/UtcClock.h"
#include "game/Game.h"
#include "game/core/GlobalSettings.h"
#include "game/progress/CountAllCarrots.h"
#include "game/ui/GameUI.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

int main(int argc, char** argv) {
    app::Options options;
    if (auto status = app::ParseOptions(argc, argv, options)) return *status;
    if (!options.script.empty() && !options.headless) {
        std::fprintf(stderr, "brimble: --script plays only in a headless run (add --headless); a window "
                             "takes its input from the keyboard, gamepads and touch\n");
        return 2;
    }

    engine::ScreenSize screen;
    std::string error;
    if (!engine::ParseScreenOptions(options.screen, options.dpi, screen, error)) {
        std::fprintf(stderr, "brimble: %s\n", error.c_str());
        return 2;
    }
    app::Device device;
    if (app::FindDevice(options.device, device)) {
        float dpi = screen.dpi;
        screen = device.screen;
        if (!options.dpi.empty()) screen.dpi = dpi;
        game::GameUI::touchDevice = true;
    }
    engine::Screen::Set(screen);
    if (!options.utcNow.empty()) engine::UtcClock::Set(*engine::ParseUtc(options.utcNow));
    // A headless run has no desktop to share on: unless told how to answer, every share fails.
    std::optional<engine::ScriptedShareService> scriptedShare;
    if (!options.shareResult.empty())
        scriptedShare.emplace(*engine::ScriptedShareService::ParseOutcome(options.shareResult),
                              options.shareDelay);
    else if (options.headless)
        scriptedShare.emplace(engine::ScriptedShareService::Outcome::Error, 0.0f,
                              "sharing is not available in a headless run (see --share-result)");
    if (scriptedShare) engine::ShareService::SetCurrent(&*scriptedShare);
    struct ShareServiceReset {
        ~ShareServiceReset() { engine::ShareService::SetCurrent(nullptr); }
    } shareServiceReset; // before the scripted service goes
    if (!options.assets.empty()) engine::Assets::SetRoot(std::filesystem::absolute(options.assets).string());
    app::ScratchDataDirectory scratch; // outlives the world and the store
    if (options.headless && options.dataDir.empty()) {
        if (!scratch.Make(error)) {
            std::fprintf(stderr, "brimble: %s\n", error.c_str());
            return 1;
        }
        options.dataDir = scratch.Path();
    }
    if (!options.dataDir.empty()) engine::DataDirectory::SetOverride(options.dataDir);
    // One game per data directory: a second window game leaves at once with the reason; a second
    // headless run (tests, tools) waits its turn for a while, since it usually ends soon.
    if (!engine::DataDirectory::Lock(options.headless ? app::HEADLESS_LOCK_WAIT_SECONDS : 0, error)) {
        std::fprintf(stderr, "brimble: %s\n", error.c_str());
        return 1;
    }

    try {
        engine::World world;
        world.random().Seed(options.seed);
        game::Boot(world);
        game::GlobalSettings::debugTools = options.debug;
        game::CountAllCarrots::SetOutputFolder(world, options.out);
        app::OpenSaveStore(world);
        if (!app::ApplySetPrefs(options.setPrefs, error)) {
            std::fprintf(stderr, "brimble: %s\n", error.c_str());
            return 2;
        }
        int status = options.headless ? app::RunHeadless(world, options) : app::RunWindow(world, options);
        // before the store closes: a memory-only run's values exist nowhere else
        if (!options.dumpPrefs.empty() && !app::DumpPrefs(options.dumpPrefs, error)) {
            std::fprintf(stderr, "brimble: %s\n", error.c_str());
            if (status == 0) status = 1;
        }
        game::Shutdown();
        return status;
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("the game stopped: ") + e.what());
        return 1;
    }
}

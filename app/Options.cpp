/*
 * Declares the command line with CLI11, binding the options to fields of Options, so that parsing
 * fills them in directly and an option left out keeps its default from the struct. Checks on
 * single options and on pairs that exclude each other run during the parse; the clash between a
 * screenshot and a headless run is tested after it. The caller goes on only when nothing is
 * returned.
 */
#include "Options.h"

#include "engine/platform/ScriptedShareService.h"
#include "engine/platform/UtcClock.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace app {
namespace {

// CLI::NonNegativeNumber names its range up to the largest double, hundreds of digits long.
const CLI::Validator ZERO_OR_MORE(
    [](const std::string& text) {
        // CLI11 takes an empty string from a validator as a pass and any other text as the error.
        // "0" and "12" pass; "-1" and "abc" do not.
        long long n = 0;
        return CLI::detail::lexical_cast(text, n) && n >= 0 ? std::string()
                                                            : "must be 0 or more, got " + text;
    },
    "N>=0");

} // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Brimble: a side-scrolling platform game"};
    cli.add_flag("--headless", o.headless, "run with no window and no audio device");
    cli.add_option("--frames", o.frames, "stop after N frames")->check(ZERO_OR_MORE);
    cli.add_option("--script", o.script, "input script (headless)");
    cli.add_option("--trace", o.trace, "write the trace to FILE (- for standard output)");
    cli.add_option("--watch", o.watches, "OBJ:Component.field to trace (repeatable)");
    auto* scene = cli.add_option("--scene", o.scene, "scene to start in, by name");
    auto* level =
        cli.add_option("--level", o.level, "scene to start in, by build index")->check(ZERO_OR_MORE);
    // Giving both is a parse error, so LoadFirstScene is not left to choose between a name and an
    // index.
    scene->excludes(level);
    cli.add_option("--data-dir", o.dataDir,
                   "folder for the preference store and analytics (headless runs without it use a fresh "
                   "temporary folder, removed at exit)");
    // The accepted names repeat those in the table FindDevice searches, so a device added there
    // must be added here as well.
    auto* device = cli.add_option("--device", o.device,
                                  "play as a phone, tablet or hires-tablet: its screen, "
                                  "density and touch buttons")
                       ->check(CLI::IsMember({"phone", "tablet", "hires-tablet"}));
    auto* screen = cli.add_option("--screen", o.screen, "WxH in pixels");
    // A device brings its own pixel size, hence the exclusion. --dpi may still go with either, and
    // main lets it replace the device's density.
    device->excludes(screen);
    cli.add_option("--dpi", o.dpi, "screen density");
    cli.add_option("--seed", o.seed, "seed of the random source");
    // Each use fills one inner vector of one or two strings: a=1 gives {"a=1"}, and a=b followed
    // by 1 gives {"a=b", "1"}. ReadWrite tells the two forms apart by that count.
    cli.add_option("--set-pref", o.setPrefs,
                   "[secure:]KEY=JSON, or [secure:]KEY JSON for any key (one holding \"=\" too), written "
                   "before start (repeatable; docs/prefs.md)")
        ->expected(1, 2);
    cli.add_option("--dump-prefs", o.dumpPrefs, "write every stored key and value to FILE at exit");
    cli.add_option("--assets", o.assets, "the assets folder")->check(CLI::ExistingDirectory);
    cli.add_option("--screenshot", o.screenshot, "write a PNG of the last frame (window runs)");
    cli.add_option("--out", o.out, "folder for the carrot count file (tools)")->check(CLI::ExistingDirectory);
    cli.add_flag("--fullscreen", o.fullscreen, "start in full screen");
    cli.add_flag("--debug", o.debug,
                 "turn on the developer keys: F9 fat, F10 slow-down, Space/Left Alt/Left Control skins, 1 to "
                 "8 any item for free");
    // main dereferences the result of ParseUtc without testing it, and relies on this check having
    // refused text that does not parse.
    cli.add_option("--utc-now", o.utcNow, "start the universal-time clock at TIME, e.g. 2027-01-01T00:00:00Z")
        ->check(CLI::Validator(
            [](const std::string& text) {
                return engine::ParseUtc(text) ? std::string()
                                              : "must be a time like 2027-01-01T00:00:00Z, got " + text;
            },
            "TIME"));
    // These names go on to ParseOutcome, whose result main dereferences, so a name added here must
    // be one it knows.
    cli.add_option("--share-result", o.shareResult,
                   "answer shares with success, cancel, error or none (no answer), for tests")
        ->check(CLI::IsMember({"success", "cancel", "error", "none"}));
    cli.add_option("--share-delay", o.shareDelay, "seconds a scripted share takes to answer")
        ->check(CLI::Range(0.0f, 3600.0f));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // The help exceptions derive from ParseError, so they must be caught ahead of it;
        // otherwise --help would end as a bad argument with status 2.
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "brimble: %s\n", e.what());
        return 2;
    }
    // Only RunWindow saves the picture, so a headless run would end without the file that was
    // asked for.
    if (o.screenshot.size() && o.headless) {
        std::fprintf(stderr, "brimble: --screenshot needs a window run (leave out --headless)\n");
        return 2;
    }
    return std::nullopt;
}

} // namespace app

/*
 * Checks where the data folder lands and how the static flags of Application behave. Path
 * resolution is tried first as a plain mapping from two strings, then through the real environment
 * variable and an override, where asking for the path also creates the folder. The override and
 * the flags outlive a test, so they are set back to empty or false at the end.
 */
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace engine;
namespace fs = std::filesystem;

TEST(DataDirectory, ResolvesFromTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/brimble"},
        {nullptr, "/home/p", "/home/p/.local/share/brimble"},
        {"", "/home/p", "/home/p/.local/share/brimble"},
        {"relative/data", "/home/p", "/home/p/.local/share/brimble"}, // XDG paths must be absolute
        {nullptr, nullptr, "brimble-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both values come in as arguments, so null (unset) and empty can be told apart without
        // touching the environment.
        EXPECT_EQ(DataDirectory::Resolve(c.xdg, c.home), c.expected);
    }
}

TEST(DataDirectory, IsCreatedOnDemandAndOverridable) {
    fs::path root = fs::temp_directory_path() / ("brimble-datadir-" + std::to_string(::getpid()));
    // Clears leftovers of an earlier process with the same id, so the folder found below was made
    // by this run.
    fs::remove_all(root);
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);
    DataDirectory::SetOverride("");
    EXPECT_EQ(Application::dataPath(), (root / "brimble").string());
    EXPECT_TRUE(fs::is_directory(root / "brimble"));

    // An override is used as given, with no "brimble" added, and its missing parent folders are
    // created too.
    DataDirectory::SetOverride((root / "custom" / "deep").string());
    EXPECT_EQ(DataDirectory::Path(), (root / "custom" / "deep").string());
    EXPECT_TRUE(fs::is_directory(root / "custom" / "deep"));
    DataDirectory::SetOverride("");
    fs::remove_all(root);
}

TEST(Application, QuitRequestAndEditorFlag) {
    EXPECT_FALSE(Application::isEditor());
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::quitRequested());
    Application::SetEditor(true);
    EXPECT_TRUE(Application::isEditor());
    Application::SetEditor(false);
}

#pragma once
// The running program as scripts see it: editor or game, a request to quit, where data goes.
#include <string>

namespace engine {

class Application {
public:
    // False in the game; tests set it to exercise editor-only paths.
    static bool isEditor();
    static void SetEditor(bool editor);

    // Asks the frame loop to stop after the current frame; the loop reads quitRequested().
    static void Quit();
    static bool quitRequested();
    // Clears the request (tests, and a loop that starts again).
    static void ClearQuitRequest();

    // The data directory (see DataDirectory), created on demand.
    static const std::string& dataPath();
};

} // namespace engine

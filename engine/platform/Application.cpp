#include "engine/platform/Application.h"

#include "engine/platform/DataDirectory.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> g_editor{false};
// Atomic so that a signal handler or another thread may ask to quit.
std::atomic<bool> g_quit{false};
} // namespace

bool Application::isEditor() {
    return g_editor;
}
void Application::SetEditor(bool editor) {
    g_editor = editor;
}
void Application::Quit() {
    g_quit = true;
}
bool Application::quitRequested() {
    return g_quit;
}
void Application::ClearQuitRequest() {
    g_quit = false;
}
const std::string& Application::dataPath() {
    return DataDirectory::Path();
}

} // namespace engine

/*
 * Looks a device up by exact name in a small fixed table; when nothing matches, out keeps whatever
 * the caller had in it.
 */
#include "Device.h"

namespace app {

namespace {
struct Named {
    std::string_view name;
    Device device;
};
constexpr Named kDevices[] = {
    {"phone", {{1280, 720, 326}, 1280, 720}},
    {"tablet", {{1024, 768, 132}, 1024, 768}},
    {"hires-tablet", {{2048, 1536, 264}, 1024, 768}},
};
} // namespace

bool FindDevice(std::string_view name, Device& out) {
    for (const Named& d : kDevices)
        if (d.name == name) {
            out = d.device;
            return true;
        }
    return false;
}

} // namespace app

#pragma once
// Where a share goes, from the "share" block of assets/settings.json: the network's share page
// (`address`, the shared link is appended to it URL-encoded), the game's page that is shared
// (`page`) and the three badge pictures (`badgeGood`, `badgeAClass`, `badgePremium`). Every one
// is an https address; a missing or wrong one is logged, naming the file and the field, and left
// empty, and a share without an address fails with a message instead of opening anything.
#include <string>

namespace game {

struct ShareSettings {
    std::string address;
    std::string page;
    std::string badgeGood, badgeAClass, badgePremium;

    static ShareSettings Load();
    // Loaded once for the run: the desktop share's address at start-up, the handler's page later.
    static const ShareSettings& Get();
    static ShareSettings Parse(const std::string& text, const std::string& file);
};

} // namespace game

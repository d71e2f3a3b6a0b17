#pragma once
// The desktop share service: writes the share as one log line and reports success. A real
// share sheet can come later behind the same interface.
#include "engine/platform/ShareService.h"

namespace engine {

class DesktopShareService : public ShareService {
public:
    void ShareLink(std::string_view url, std::string_view title, std::string_view description,
                   std::string_view pictureUrl, Callback done) override;
};

} // namespace engine

#pragma once
// A share service that answers as a run was told to (--share-result, --share-delay): success,
// cancel, error, or none (no answer ever comes). With a delay the answer comes that many
// unscaled seconds later, and the service covers the game meanwhile as a network's own screens
// would, so the share's time limit, a late answer and the cover notice can all be played.
#include "engine/platform/ShareService.h"

#include <optional>

namespace engine {

class ScriptedShareService : public ShareService {
public:
    enum class Outcome { Success, Cancel, Error, None };
    static std::optional<Outcome> ParseOutcome(std::string_view name);

    ScriptedShareService(Outcome outcome, float delaySeconds, std::string error = "the share failed")
        : outcome_(outcome), delay_(delaySeconds), error_(std::move(error)) {}

    bool IsInitialized() const override { return initialized_; }
    void Init(InitDone done, GameShown gameShown) override;
    void ActivateApp() override { activated_ = true; }
    void ShareLink(const ShareRequest& request, ResultDone done) override;
    void Poll(float unscaledSeconds) override;

    bool activated() const { return activated_; }
    int shares() const { return shares_; }
    const std::string& lastTitle() const { return lastTitle_; }

private:
    void Answer();

    Outcome outcome_;
    float delay_;
    std::string error_;
    bool initialized_ = false;
    bool activated_ = false;
    GameShown gameShown_;
    ResultDone pending_;
    float waited_ = 0;
    int shares_ = 0;
    std::string lastTitle_;
};

} // namespace engine

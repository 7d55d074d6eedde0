#pragma once
// ShareBridge: shares a text with a subject through the system's share chooser under a
// title the caller gives. On Android the platform sharer sends a "text/plain" send
// intent wrapped in a chooser; on the desktop there is none, so the share is logged and
// kept as LastShare() for a person (or a test) to see. Found with System<ShareBridge>().
#include <functional>
#include <optional>
#include <string>

#include "engine/core/EngineSystem.h"

namespace engine {

struct ShareRequest {
    std::string subject;
    std::string text;
    std::string chooserTitle;
};

class ShareBridge : public EngineSystem {
public:
    using Sharer = std::function<void(const ShareRequest&)>;

    void Share(std::string subject, std::string text, std::string chooserTitle);
    void SetPlatformSharer(Sharer sharer) { sharer_ = std::move(sharer); }

    const std::optional<ShareRequest>& LastShare() const { return last_; }

private:
    Sharer sharer_;
    std::optional<ShareRequest> last_;
};

}  // namespace engine

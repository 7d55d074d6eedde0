/*
 * Stores each share request as the latest one and logs it, then passes it to the platform's sharer
 * if one is set.
 */
#include "engine/platform/ShareBridge.h"

#include "engine/core/Log.h"

namespace engine {

void ShareBridge::Share(std::string subject, std::string text, std::string chooserTitle) {
    last_ = ShareRequest{std::move(subject), std::move(text), std::move(chooserTitle)};
    Log::Info("share via '{}': subject '{}', text '{}'", last_->chooserTitle, last_->subject,
              last_->text);
    if (sharer_) sharer_(*last_);
}

}  // namespace engine

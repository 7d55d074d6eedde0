#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

FontLibrary::FontLibrary() {
    // TTF_Init counts its callers, so every library can pair it with its own TTF_Quit.
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::Error("SDL_ttf cannot start: {}; text will not be drawn", TTF_GetError());
    Register(kSans, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    Register(kSansBold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

FontLibrary::~FontLibrary() {
    fonts_.clear();
    faces_.clear();
    if (ready_) TTF_Quit();
}

void FontLibrary::Register(std::string name, std::string path) {
    // Fonts are kept by file, so faces opened from an old file stay valid for their holders.
    paths_[std::move(name)] = std::move(path);
}

Font* FontLibrary::Get(std::string_view name, int pixelSize) {
    if (!ready_) return nullptr;
    auto path = paths_.find(name);
    if (path == paths_.end()) {
        std::string key = "name:" + std::string(name);
        if (failed_.insert(key).second) Log::Warn("no font named '{}'; using {}", name, kSans);
        path = paths_.find(kSans);
        if (path == paths_.end()) return nullptr;
    }
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto it = fonts_.find(std::pair<std::string_view, int>(path->second, pixelSize));
        it != fonts_.end())
        return it->second.get();
    if (failed_.count(path->second)) return nullptr;
    std::shared_ptr<Font::Face>& face = faces_[path->second];
    if (!face) face = Font::Face::Open(path->second);
    if (!face) {
        failed_.insert(path->second);  // reported once, by Face::Open
        return nullptr;
    }
    std::unique_ptr<Font> font = Font::At(face, pixelSize);
    Font* raw = font.get();
    fonts_.emplace(std::make_pair(path->second, pixelSize), std::move(font));
    return raw;
}

}  // namespace engine

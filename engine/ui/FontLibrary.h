#pragma once
// FontLibrary: the faces the interface can name ("Sans", "Sans-Bold": DejaVu from Debian's
// fonts-dejavu-core) and the Fonts opened from them, one per face and pixel size, kept
// until the library goes; the fonts of one file share its one opened face. Owned by UiSystem. A
// face that cannot be opened is reported once and reads as missing; text then keeps its string and
// an estimated layout but draws nothing.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/ui/Font.h"

namespace engine {

class FontLibrary {
public:
    static constexpr const char* kSans = "Sans";
    static constexpr const char* kSansBold = "Sans-Bold";

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Names a face file; replaces an earlier one of the same name.
    void Register(std::string name, std::string path);
    bool Has(std::string_view name) const { return paths_.find(name) != paths_.end(); }
    // The face at a size (clamped to 1..512 px); an unknown name falls back to "Sans".
    // nullptr when the file cannot be opened.
    Font* Get(std::string_view name, int pixelSize);

private:
    bool ready_ = false;  // TTF_Init succeeded
    std::map<std::string, std::string, std::less<>> paths_;
    std::map<std::string, std::shared_ptr<Font::Face>, std::less<>> faces_;  // by file
    // By file and size; looked up by a view of the file name, so a lookup copies nothing.
    struct FontKeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const std::string_view af = a.first, bf = b.first;
            return af < bf || (af == bf && a.second < b.second);
        }
    };
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>, FontKeyLess> fonts_;
    std::set<std::string> failed_;
};

}  // namespace engine

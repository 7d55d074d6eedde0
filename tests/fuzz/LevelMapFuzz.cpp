// A level map of arbitrary text: refused with a reason, or a map whose every query stays
// within its grid and its sane size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/levels/LevelMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto map = content::LevelMap::Parse(text, "fuzz.map", error);
    if (!map) {
        if (!error.starts_with("fuzz.map:")) __builtin_trap();  // a refusal names the file
        return 0;
    }
    if (map->Columns() < 1 || map->Columns() > 256 || map->Rows() < 1 || map->Rows() > 256)
        __builtin_trap();
    if (!(map->Cell() > 0.0f) || !(map->WallHeight() > 0.0f)) __builtin_trap();
    for (int row = -1; row <= map->Rows(); ++row) {
        for (int column = -1; column <= map->Columns(); ++column) {
            (void)map->At(column, row);
            (void)map->CellCentre(column, row);
        }
    }
    for (char route = 'a'; route <= 'z'; ++route) (void)map->Route(route);
    (void)map->HalfExtent();
    return 0;
}

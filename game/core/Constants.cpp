/*
 * Expands the field list twice: into assignments that restore the start values, and into a chain
 * of name tests that turns the matching field into text. The TextOf overloads choose the format by
 * type, so a field of a type none of them accepts will not compile.
 */
#include "game/core/Constants.h"

namespace game {

namespace {

std::string TextOf(int value) {
    return std::to_string(value);
}

std::string TextOf(bool value) {
    return value ? "true" : "false";
}

std::string TextOf(const Constants::PickableItems& items) {
    std::string all;
    for (int n : items) all += (all.empty() ? "" : " ") + std::to_string(n);
    return all;
}

std::string TextOf(const Constants::GunPictures& pictures) {
    std::string all;
    // An unset picture still takes a place, as "-", so later slots keep their position.
    for (const engine::Sprite& s : pictures)
        all += (all.empty() ? "" : " ") + (s.IsSet() ? s.name : "-");
    return all;
}

}  // namespace

void Constants::ResetForNewRun() {
#define DM_CONSTANTS_RESET(name, type, start) name = type(start);
    DM_CONSTANTS_FIELDS(DM_CONSTANTS_RESET)
#undef DM_CONSTANTS_RESET
}

bool Constants::FieldText(std::string_view field, std::string& text) {
#define DM_CONSTANTS_READ(name, type, start) \
    if (field == #name) {                    \
        text = TextOf(name);                 \
        return true;                         \
    }
    DM_CONSTANTS_FIELDS(DM_CONSTANTS_READ)
#undef DM_CONSTANTS_READ
    return false;
}

}  // namespace game

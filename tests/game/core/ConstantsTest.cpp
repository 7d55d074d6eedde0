/*
 * Checks that a reset puts the shared static fields back to their starting values and that a
 * field's text can be read by its name. The DM_CONSTANTS_FIELDS list is expanded once to read the
 * fields into a map and once to spoil them, with Spoil picked by the field's type. A type new to
 * the list therefore needs its own Spoil overload, and a new field changes the expected count.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "game/core/Constants.h"

using game::Constants;

namespace {

void Spoil(int& value) {
    value = -7;
}
void Spoil(bool& value) {
    // Flipping differs from the start value whether that is true or false; a fixed value might
    // match it.
    value = !value;
}
void Spoil(Constants::PickableItems& items) {
    items.fill(9);
}
void Spoil(Constants::GunPictures& pictures) {
    pictures[3] = {std::make_shared<engine::Image>(2, 2), {}, "stale"};
}

std::map<std::string, std::string> AllFieldTexts() {
    std::map<std::string, std::string> texts;
// texts[#name] makes the map entry even when the lookup fails, so the map's size counts the listed
// names.
#define DM_READ_FIELD(name, type, start) \
    EXPECT_TRUE(Constants::FieldText(#name, texts[#name])) << #name;
    DM_CONSTANTS_FIELDS(DM_READ_FIELD)
#undef DM_READ_FIELD
    return texts;
}

}  // namespace

TEST(Constants, ANewRunPutsEveryFieldBackAndEachReadsByItsName) {
    Constants::ResetForNewRun();
    const std::map<std::string, std::string> fresh = AllFieldTexts();
    EXPECT_EQ(fresh.size(), 24u);
    EXPECT_EQ(fresh.at("pickableItems"), "0 0 0 0 0 0 0 0 0 0 1 1 2 2 3 1 1 2 2 3");
    EXPECT_EQ(fresh.at("gunsImagesArray"), "- - - - - - - - - - -");
    EXPECT_EQ(fresh.at("firstTime"), "false");
    EXPECT_EQ(fresh.at("LS_BackButton"), "0");

#define DM_SPOIL_FIELD(name, type, start) Spoil(Constants::name);
    DM_CONSTANTS_FIELDS(DM_SPOIL_FIELD)
#undef DM_SPOIL_FIELD
    const std::map<std::string, std::string> spoilt = AllFieldTexts();
    for (const auto& [name, text] : fresh) EXPECT_NE(spoilt.at(name), text) << name;
    EXPECT_EQ(spoilt.at("enemiesLeft"), "-7");
    EXPECT_EQ(spoilt.at("gunsImagesArray"), "- - - stale - - - - - - -");

    Constants::ResetForNewRun();
    EXPECT_EQ(AllFieldTexts(), fresh);
    std::string text = "untouched";
    EXPECT_FALSE(Constants::FieldText("noSuchField", text));
    EXPECT_EQ(text, "untouched");
}

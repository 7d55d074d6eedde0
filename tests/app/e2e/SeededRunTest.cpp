// The game is a function of its seed: two headless bot runs of mission 1 with the same
// seed print the same lines and leave the same store file, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SeededPlay {
    std::string output;
    std::string store;
};

SeededPlay PlayMissionOne(const std::string& name) {
    const std::filesystem::path here = std::filesystem::current_path();
    const std::filesystem::path store = here / (name + ".db");
    const std::filesystem::path output = here / (name + ".txt");
    for (const char* suffix : {"", "-wal", "-shm", "-lock"})
        std::filesystem::remove(store.string() + suffix);
    const std::string command = "'" DM_GAME_BINARY
                                "' --headless --quiet --seed 42 --bot "
                                "--mission 1 --store '" +
                                store.string() + "' > '" + output.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return {ReadAll(output), ReadAll(store)};
}

}  // namespace

TEST(SeededRun, TwoBotRunsOfMissionOneWithOneSeedPrintAndStoreTheSameBytes) {
    const SeededPlay first = PlayMissionOne("seeded-first");
    const SeededPlay second = PlayMissionOne("seeded-second");
    EXPECT_NE(first.output.find("bot: mission 1 cleared"), std::string::npos) << first.output;
    EXPECT_EQ(first.output, second.output);
    ASSERT_FALSE(first.store.empty());
    EXPECT_TRUE(first.store == second.store) << "the store files differ";
}

// A store file that is not a sound database is moved aside, kept, and replaced by a fresh
// one; the game goes on and its new progress is stored.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "engine/platform/SettingsStore.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using platform_tests::TempFolder;
using testing_support::TestWorld;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for the comparison with the file that was moved aside. A file
// that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed when this statement ends and the bytes
// are there for whoever opens the path next. Empty bytes leave a file of length zero.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A real store of several pages, closed.
void WriteRealStore(const std::string& path) {
    SettingsStore store(path);
    // The notes alone are 400 * 40 = 16000 bytes, so the file reaches well past the 8192 bytes
    // that the overwritten-page case skips before it does its damage.
    for (int i = 0; i < 400; ++i) {
        store.SetInt("PlayerLock" + std::to_string(i), i);
        store.SetString("Note" + std::to_string(i),
                        std::string(40, static_cast<char>('a' + i % 26)));
    }
}

// The fixed seed gives the same bytes on every run, so a failing case can be repeated.
std::string Garbage(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// A sound SQLite file made by `sql`, as its bytes.
std::string ForeignDatabase(const std::string& folder, const char* sql) {
    // Built in the test's own folder under another name, so the store file already there is not
    // touched.
    const std::string path = folder + "/foreign.db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    // Read only after the close, when SQLite has finished with the file and the whole database is
    // in it.
    std::string bytes = ReadAll(path);
    // Removed so that the folder again holds just the store file when the test looks for what was
    // moved aside.
    std::filesystem::remove(path);
    return bytes;
}

// One way to spoil a store file: make returns the complete bytes that replace it. Cases that build
// their file from nothing ignore the sound bytes.
struct Damage {
    const char* name;
    // From a sound file's bytes, in the given folder.
    std::function<std::string(const std::string& sound, const std::string& folder)> make;
};

}  // namespace

TEST(StoreRecovery, ADamagedFileIsMovedAsideAndAFreshStoreCarriesOn) {
    const Damage cases[] = {
        {"random bytes", [](const std::string&, const std::string&) { return Garbage(20000); }},
        {"a text file",
         [](const std::string&, const std::string&) { return std::string("TotalCash=3000\n"); }},
        {"truncated to half",
         [](const std::string& s, const std::string&) { return s.substr(0, s.size() / 2); }},
        {"truncated inside the header",
         [](const std::string& s, const std::string&) { return s.substr(0, 60); }},
        {"a page overwritten",
         [](const std::string& s, const std::string&) {
             std::string bytes = s;
             // Bytes 8192 to 8255 become 0xff, the start of the third page if pages are 4096
             // bytes. The SQLite header at the front of the file stays intact, so the header alone
             // does not give this damage away.
             const std::size_t page = 4096;
             for (std::size_t i = 2 * page; i < 2 * page + 64 && i < bytes.size(); ++i)
                 bytes[i] = '\xff';
             return bytes;
         }},
        {"the header overwritten",
         [](const std::string& s, const std::string&) { return Garbage(100) + s.substr(100); }},
        {"another program's settings table",
         [](const std::string&, const std::string& folder) {
             // The table has the expected name but neither a key nor a value column.
             return ForeignDatabase(folder,
                                    "CREATE TABLE settings(name TEXT); INSERT INTO settings "
                                    "VALUES('x')");
         }},
        // Schemas that read like the store's but lose its writes: only the store's own is
        // the store.
        {"a view named like the store's table",
         [](const std::string&, const std::string& folder) {
             // Reading this view works like reading the table, but SQLite refuses an insert into a
             // view that has no INSTEAD OF trigger.
             return ForeignDatabase(
                 folder,
                 "CREATE TABLE data(id INTEGER PRIMARY KEY, key TEXT NOT NULL, value);"
                 "INSERT INTO data VALUES(1, 'TotalCash', 4900);"
                 "CREATE VIEW settings AS SELECT id, key, value FROM data");
         }},
        {"the table keyed by a column that is not an integer primary key",
         [](const std::string&, const std::string& folder) {
             // In SQLite only the exact type INTEGER makes a primary key an alias of the rowid.
             // With INT the id is an ordinary column, and it stays NULL in a row inserted without
             // one.
             return ForeignDatabase(folder,
                                    "CREATE TABLE settings(id INT PRIMARY KEY, key TEXT NOT "
                                    "NULL, value); INSERT INTO settings VALUES(1, 'A', 1)");
         }},
        {"the table keyed by its key text",
         [](const std::string&, const std::string& folder) {
             // Here the key text is the primary key, there is no rowid at all, and id is a plain
             // column that nothing fills in.
             return ForeignDatabase(folder,
                                    "CREATE TABLE settings(id, key TEXT PRIMARY KEY, value) "
                                    "WITHOUT ROWID; INSERT INTO settings VALUES(1, 'A', 1)");
         }},
        {"the store's table and a trigger on it",
         [](const std::string&, const std::string& folder) {
             // The table itself is right, but RAISE(IGNORE) skips each inserted row while the
             // statement still reports success, so writes would vanish without an error.
             return ForeignDatabase(
                 folder,
                 "CREATE TABLE settings(id INTEGER PRIMARY KEY, key TEXT NOT NULL, value);"
                 "CREATE TRIGGER t BEFORE INSERT ON settings BEGIN SELECT RAISE(IGNORE); END");
         }},
        {"the store's table and another",
         [](const std::string&, const std::string& folder) {
             // Again the settings table is right; the second table alone makes the schema differ
             // from the store's own.
             return ForeignDatabase(
                 folder,
                 "CREATE TABLE settings(id INTEGER PRIMARY KEY, key TEXT NOT NULL, value);"
                 "CREATE TABLE extra(x)");
         }},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        TempFolder folder;
        const std::string path = folder.File("progress.db");
        WriteRealStore(path);
        // Kept in a variable because the file moved aside must later match these bytes exactly.
        const std::string damaged = damage.make(ReadAll(path), folder.Path().string());
        WriteAll(path, damaged);
        {
            // This world ends with the block, so its store is gone before the second world opens
            // the same path.
            TestWorld t;
            auto& store = t->AddSystem<SettingsStore>(path);
            ASSERT_TRUE(store.Persistent());

            // The damaged bytes are kept next to the store, and the error names both files.
            std::string aside;
            // The test knows only the start of the new name, so it searches the folder for that
            // prefix.
            for (const auto& f : fs::directory_iterator(folder.Path())) {
                if (f.path().filename().string().starts_with("progress.db.corrupt-"))
                    aside = f.path().string();
            }
            ASSERT_FALSE(aside.empty());
            EXPECT_EQ(ReadAll(aside), damaged);
            ASSERT_EQ(t.Captured().Count("damaged", spdlog::level::err), 1);
            std::string line;
            for (const auto& l : t.Captured().Lines()) {
                if (l.text.find("damaged") != std::string::npos) line = l.text;
            }
            // The trailing space matters: the name of the file moved aside begins with the store's
            // path, so the bare path would be found inside it even if the line never named the
            // store file itself.
            EXPECT_NE(line.find(path + " "), std::string::npos) << line;
            EXPECT_NE(line.find(aside), std::string::npos) << line;

            // The sound file held this key, so its absence shows that the store started empty and
            // took nothing over from the old file.
            EXPECT_FALSE(store.HasKey("PlayerLock1"));
            struct Earner : Component {
                void Update() override {
                    auto* s = GetWorld().System<SettingsStore>();
                    // The default of 3000 counts only in the first frame, while the key is
                    // missing. Five frames then give 3100, 3200, 3300, 3400 and 3500, the sum
                    // expected after reopening.
                    s->SetInt("TotalCash", s->GetInt("TotalCash", 3000) + 100);
                }
            };
            t.Build([](World& w) { w.CreateObject("earner").AddComponent<Earner>(); });
            t.Step(5);
        }
        TestWorld t;
        auto& store = t->AddSystem<SettingsStore>(path);
        EXPECT_EQ(store.GetInt("TotalCash"), 3500);
        // The empty text matches any line, so this demands no error at all: the replacement file
        // must open as a sound store.
        EXPECT_EQ(t.Captured().Count("", spdlog::level::err), 0);
    }
}

// SQLite takes a file of length zero for a new, empty database, so it must not go the way of the
// damaged ones.
TEST(StoreRecovery, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    WriteAll(path, "");
    TestWorld t;
    auto& store = t->AddSystem<SettingsStore>(path);
    EXPECT_TRUE(store.Persistent());
    EXPECT_EQ(t.Captured().Count("", spdlog::level::err), 0);
}

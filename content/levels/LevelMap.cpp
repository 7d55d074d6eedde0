/*
 * Turns the text of a map file into a LevelMap and answers questions about its cells. Parse reads
 * settings and legend lines into fields and keeps the grid as raw rows; once the last line is read
 * it fixes the column count, lists the marked cells and checks that players, goals and routes add
 * up. Cell kinds are not stored: At looks a glyph up in the map's own legend first, then in the
 * default one. Positions centre the grid on the origin, so they are right only once all rows are
 * known.
 */
#include "content/levels/LevelMap.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/TextNumber.h"

namespace content {

namespace {

// Strips spaces, tabs and carriage returns from both ends; text made of nothing else gives an
// empty string, which the callers take as missing.
std::string Trim(std::string_view s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// No level comes near it; a larger grid is a mistake (or an attack) worth refusing before
// it is built, baked and navigated.
constexpr int kMaxGridCells = 256;

// Kinds whose legend line must carry a route letter. A hostage's letter is optional, so Parse
// handles it apart.
bool NeedsRoute(MapKind kind) {
    return kind == MapKind::Soldier || kind == MapKind::Waypoint;
}

}  // namespace

// The match is exact and case-sensitive. std::less<> lets find take the string_view as it is,
// without building a string for each lookup.
std::optional<MapKind> LevelMap::KindByWord(std::string_view word) {
    static const std::map<std::string, MapKind, std::less<>> words = {
        {"wall", MapKind::Wall},
        {"floor", MapKind::Floor},
        {"crate", MapKind::Crate},
        {"cover", MapKind::Cover},
        {"player", MapKind::Player},
        {"guard", MapKind::Guard},
        {"soldier", MapKind::Soldier},
        {"waypoint", MapKind::Waypoint},
        {"rocket", MapKind::RocketSpawner},
        {"25mm", MapKind::Mm25Spawner},
        {"radar", MapKind::RadarSpawner},
        {"truck", MapKind::TruckSpawner},
        {"hostage", MapKind::Hostage},
        {"rescue", MapKind::RescueGoal},
        {"briefcase", MapKind::Briefcase},
        {"file", MapKind::File},
        {"newspaper", MapKind::Newspaper},
        {"barrel", MapKind::Barrel},
        {"ammo", MapKind::AmmoCrate},
        {"enemy-spawner", MapKind::EnemySpawner},
    };
    auto it = words.find(word);
    if (it == words.end()) return std::nullopt;
    return it->second;
}

std::optional<LegendEntry> LevelMap::DefaultLegend(char glyph) {
    if (glyph >= 'a' && glyph <= 'z') return LegendEntry{MapKind::Waypoint, glyph};
    // Digits share letters with the waypoints they walk: '1' gives 'a', '3' gives 'a' + 2 = 'c',
    // '9' gives 'i'. Routes j to z have no digit, so their soldiers need a legend line.
    if (glyph >= '1' && glyph <= '9')
        return LegendEntry{MapKind::Soldier, static_cast<char>('a' + glyph - '1')};
    switch (glyph) {
        case '#':
            return LegendEntry{MapKind::Wall};
        case '.':
        case ' ':
            return LegendEntry{MapKind::Floor};
        case 'X':
            return LegendEntry{MapKind::Crate};
        case '=':
            return LegendEntry{MapKind::Cover};
        case 'P':
            return LegendEntry{MapKind::Player};
        case 'S':
            return LegendEntry{MapKind::Guard};
        case 'R':
            return LegendEntry{MapKind::RocketSpawner};
        case 'M':
            return LegendEntry{MapKind::Mm25Spawner};
        case 'D':
            return LegendEntry{MapKind::RadarSpawner};
        case 'T':
            return LegendEntry{MapKind::TruckSpawner};
        case 'H':
            return LegendEntry{MapKind::Hostage};
        case 'G':
            return LegendEntry{MapKind::RescueGoal};
        case 'B':
            return LegendEntry{MapKind::Briefcase};
        case 'F':
            return LegendEntry{MapKind::File};
        case 'N':
            return LegendEntry{MapKind::Newspaper};
        case 'O':
            return LegendEntry{MapKind::Barrel};
        case 'A':
            return LegendEntry{MapKind::AmmoCrate};
        case 'E':
            return LegendEntry{MapKind::EnemySpawner};
        default:
            return std::nullopt;
    }
}

// Stops at the first error: it fills `error` and returns nothing, so a half-read map never gets
// out. On success `error` is left as it was.
std::optional<LevelMap> LevelMap::Parse(std::string_view text, std::string fileName,
                                        std::string& error) {
    LevelMap map;
    map.file_ = std::move(fileName);
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    bool inGrid = false, gridDone = false;
    std::vector<int> gridLines;
    // Reads lineNo by reference, so the message names the line being read at the moment of
    // failure.
    auto fail = [&](const std::string& what) {
        error = map.file_ + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };

    while (std::getline(in, raw)) {
        ++lineNo;
        // getline leaves the '\r' of a Windows line ending, which inside the grid would be refused
        // as an unknown glyph.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (inGrid) {
            // Tested before the glyphs, since e, n and d are waypoint letters too: a row holding
            // just "end" closes the grid. Inside the grid a '#' line is wall, not a comment, and a
            // blank line is a row of floor.
            if (Trim(raw) == "end") {
                inGrid = false;
                gridDone = true;
                continue;
            }
            for (char glyph : raw) {
                // A glyph outside the default legend needs its legend line above the grid. At
                // looks glyphs up after the whole file is read, so a line below the grid can still
                // change a glyph that passed here.
                if (!map.legend_.count(glyph) && !DefaultLegend(glyph))
                    return fail(std::string("unknown map glyph '") + glyph + "'");
            }
            // The row count is tested before the row is added, so 256 rows pass and the 257th is
            // refused.
            if (raw.size() > kMaxGridCells || map.rows_.size() == kMaxGridCells)
                return fail("the map grid is larger than " + std::to_string(kMaxGridCells) + " x " +
                            std::to_string(kMaxGridCells) + " cells");
            map.rows_.push_back(raw);
            gridLines.push_back(lineNo);
            continue;
        }
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key, a, b, c, extra;
        // Words that are not there stay empty, so the checks below test for missing and surplus
        // words with empty().
        words >> key >> a >> b >> c >> extra;
        if (key == "map") {
            if (gridDone) return fail("a second map grid");
            if (!a.empty()) return fail("'map' takes nothing after it");
            inGrid = true;
        } else if (key == "name") {
            // Takes the rest of the line after the four letters of "name" rather than the word in
            // `a`, so a name may contain spaces.
            map.name_ = Trim(line.substr(4));
            if (map.name_.empty()) return fail("'name' needs a name");
        } else if (key == "cell" || key == "wall-height") {
            float value = 0;
            if (a.empty() || !b.empty() || !engine::TextNumber::Finite(a, 0.1f, 50.0f, value) ||
                value <= 0.1f)
                return fail("'" + key + "' needs a length in metres (0.1-50)");
            (key == "cell" ? map.cell_ : map.wallHeight_) = value;
        } else if (key == "difficulty") {
            int value = 0;
            if (a.empty() || !b.empty() || !engine::TextNumber::Whole(a, 1, 5, value))
                return fail("'difficulty' needs a whole number from 1 to 5");
            map.difficulty_ = value;
        } else if (key == "environment") {
            if (a != "forest" && a != "snow") return fail("'environment' is forest or snow");
            map.environment_ = a;
        } else if (key == "light") {
            if ((a != "day" && a != "dusk") || !b.empty()) return fail("'light' is day or dusk");
            map.dusk_ = a == "dusk";
        } else if (key == "rescue") {
            if ((a != "walk" && a != "run") || !b.empty()) return fail("'rescue' is walk or run");
            map.rescueRuns_ = a == "run";
        } else if (key == "legend") {
            if (a.size() != 1 || b.empty() || !extra.empty())
                return fail("'legend' needs one glyph and a kind: legend k crate");
            if (a[0] == ' ') return fail("space is always floor");
            auto kind = KindByWord(b);
            if (!kind) return fail("unknown kind '" + b + "'");
            LegendEntry entry{*kind, 0};
            if (NeedsRoute(*kind)) {
                if (c.size() != 1 || c[0] < 'a' || c[0] > 'z')
                    return fail("'" + b + "' needs a route letter a-z: legend " + a + " " + b +
                                " a");
                entry.route = c[0];
            } else if (*kind == MapKind::Hostage && !c.empty()) {
                // A hostage without a letter keeps route 0 and belongs to no chain.
                if (c.size() != 1 || c[0] < 'a' || c[0] > 'z')
                    return fail("a hostage's chain is one letter a-z: legend " + a + " hostage a");
                entry.route = c[0];
            } else if (!c.empty()) {
                return fail("'" + b + "' takes no route");
            }
            // A later legend line for the same glyph replaces the earlier one.
            map.legend_[a[0]] = entry;
        } else {
            return fail("unknown setting '" + key + "'");
        }
    }
    if (inGrid) return fail("the map grid has no 'end'");
    if (map.rows_.empty()) return fail("no map grid");

    // Rows may differ in length. The widest sets the column count, and At reads the missing cells
    // of shorter ones as floor. This must come before the placements, because CellCentre uses
    // columns_.
    for (const auto& row : map.rows_)
        map.columns_ = std::max(map.columns_, static_cast<int>(row.size()));
    if (map.name_.empty()) map.name_ = map.file_;

    int players = 0, hostages = 0, goals = 0;
    std::map<char, int> soldiersOnRoute, waypointsOnRoute;
    // Row by row and left to right: this is the reading order that Placements promises and that
    // the order within a hostage chain follows.
    for (int r = 0; r < map.Rows(); ++r) {
        for (int col = 0; col < static_cast<int>(map.rows_[r].size()); ++col) {
            LegendEntry e = map.At(col, r);
            if (e.kind == MapKind::Wall || e.kind == MapKind::Floor) continue;
            map.placements_.push_back(
                MapPlacement{e.kind, e.route, map.CellCentre(col, r), col, r});
            if (e.kind == MapKind::Player) ++players;
            if (e.kind == MapKind::Hostage) ++hostages;
            if (e.kind == MapKind::RescueGoal) ++goals;
            if (e.kind == MapKind::Soldier) ++soldiersOnRoute[e.route];
            if (e.kind == MapKind::Waypoint) ++waypointsOnRoute[e.route];
        }
    }
    // The checks below concern the whole map, so their errors point at the grid's first line.
    // There is one, since an empty grid was refused above.
    lineNo = gridLines.front();
    if (players != 1)
        return fail("the map needs exactly one player spawn, found " + std::to_string(players));
    if (hostages > 0 && goals == 0) return fail("hostages need a rescue goal 'G' to be led to");
    for (const auto& [route, count] : soldiersOnRoute) {
        (void)count;
        // operator[] adds a zero for a route without waypoints, so that case fails here too.
        // Waypoints that no soldier walks are allowed.
        if (waypointsOnRoute[route] < 2)
            return fail(std::string("route '") + route +
                        "' has soldiers but fewer than two waypoints");
    }
    return map;
}

// A cell outside the grid, or past the end of a short row, is floor, so callers may ask about
// neighbours without checking bounds.
LegendEntry LevelMap::At(int column, int row) const {
    if (row < 0 || row >= Rows()) return {};
    const std::string& line = rows_[static_cast<std::size_t>(row)];
    if (column < 0 || column >= static_cast<int>(line.size())) return {};
    char glyph = line[static_cast<std::size_t>(column)];
    if (auto it = legend_.find(glyph); it != legend_.end()) return it->second;
    return DefaultLegend(glyph).value_or(LegendEntry{});
}

// The half cell moves from a cell's edge to its middle. With 10 columns, 3 rows and 2 m cells,
// column 0 lies at x = (0 - 5 + 0.5) * 2 = -9 and column 9 at +9; row 0 lies at z = (1.5 - 0 -
// 0.5) * 2 = 2 and row 2 at -2.
glm::vec3 LevelMap::CellCentre(int column, int row) const {
    return {(static_cast<float>(column) - static_cast<float>(columns_) * 0.5f + 0.5f) * cell_, 0.0f,
            (static_cast<float>(Rows()) * 0.5f - static_cast<float>(row) - 0.5f) * cell_};
}

// Reaches the outer edge of the border cells, not their centres: 10 columns of 2 m give 10, while
// the last centre is at 9.
glm::vec3 LevelMap::HalfExtent() const {
    return {static_cast<float>(columns_) * cell_ * 0.5f, 0.0f,
            static_cast<float>(Rows()) * cell_ * 0.5f};
}

std::vector<MapPlacement> LevelMap::PlacementsOf(MapKind kind) const {
    std::vector<MapPlacement> found;
    for (const auto& p : placements_) {
        if (p.kind == kind) found.push_back(p);
    }
    return found;
}

std::vector<glm::vec3> LevelMap::Route(char letter) const {
    std::vector<glm::vec3> points;
    for (const auto& p : placements_) {
        if (p.kind == MapKind::Waypoint && p.route == letter) points.push_back(p.position);
    }
    // One or two points make the same loop in either order, so they stay in reading order.
    if (points.size() < 3) return points;
    glm::vec3 centre(0.0f);
    for (const auto& p : points) centre += p;
    centre /= static_cast<float>(points.size());
    // Clockwise seen from above, starting north: a loop that does not cross itself for
    // the usual routes round a building or a yard.
    std::stable_sort(points.begin(), points.end(), [&](const glm::vec3& l, const glm::vec3& r) {
        // With x first, atan2 gives 0 to the north, 90 degrees to the east and -90 to the west.
        // Rising angles therefore run west, north, east, and a point due south, at 180, comes
        // last. Points at the same angle keep their reading order, because the sort is stable.
        return std::atan2(l.x - centre.x, l.z - centre.z) <
               std::atan2(r.x - centre.x, r.z - centre.z);
    });
    return points;
}

}  // namespace content

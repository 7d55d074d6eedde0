#pragma once
// LevelMap: a mission's layout as a text map, so a level can be read and changed in a
// text editor. A map file is a few settings lines, optional legend lines, and the grid:
//
//   # comment
//   name Outpost            shown in logs
//   cell 2                  metres per grid cell
//   wall-height 3.2         metres
//   difficulty 2            1 (easiest) to 5: the soldiers' reaction, accuracy, health
//   environment forest      forest or snow
//   light dusk              day (default) or dusk: the sun low and warm
//   rescue walk             hostages walk to the rescue goal (default: run)
//   legend k crate          a map's own glyph for a kind (overrides the default legend)
//   legend K hostage a      hostages of chain a: freed one after another, in reading order
//   map
//   ##########
//   #P..X..1a#
//   ##########
//   end
//
// The grid's top row is the far (north, +Z) side; columns run west to east (+X). Every
// cell that is not a wall is floor. Default legend:
//   #  wall          .  floor (also space)   X  crate          =  low cover wall
//   P  player spawn  S  guard (stands watch)  1-9  soldier patrolling route a-i
//   a-z  waypoint of route a-z (a soldier's route is walked as a loop around its points)
//   R  rocket target spawner   M  25 mm target spawner   D  radar spawner   T  truck spawner
//   H  hostage       G  rescue goal          B  briefcase      F  file   N  newspaper
//   O  explosive barrel                      A  ammunition crate (explodes too)
//   E  enemy spawner (where a survival wave's soldiers come in)
// Each hostage is led to the rescue goal nearest it; a map with hostages needs one.
// A malformed map is an error naming the file and the line.
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

enum class MapKind {
    Wall,
    Floor,
    Crate,
    Cover,
    Player,
    Guard,
    Soldier,
    Waypoint,
    RocketSpawner,
    Mm25Spawner,
    RadarSpawner,
    TruckSpawner,
    Hostage,
    RescueGoal,
    Briefcase,
    File,
    Newspaper,
    Barrel,
    AmmoCrate,
    EnemySpawner,
};

struct LegendEntry {
    MapKind kind = MapKind::Floor;
    char route = 0;  // soldiers and waypoints: the route letter; hostages: the chain, if any
};

// One marked cell, in world coordinates at floor height.
struct MapPlacement {
    MapKind kind;
    char route = 0;
    glm::vec3 position{0.0f};
    int column = 0;
    int row = 0;
};

class LevelMap {
public:
    // Parses a whole map file; `fileName` names it in error messages ("file:line: ...").
    static std::optional<LevelMap> Parse(std::string_view text, std::string fileName,
                                         std::string& error);
    // The kind a glyph stands for in the default legend, if any.
    static std::optional<LegendEntry> DefaultLegend(char glyph);
    // A legend kind by its word in a "legend" line ("crate", "soldier", "25mm"...).
    static std::optional<MapKind> KindByWord(std::string_view word);

    const std::string& File() const { return file_; }
    const std::string& Name() const { return name_; }
    float Cell() const { return cell_; }
    float WallHeight() const { return wallHeight_; }
    int Difficulty() const { return difficulty_; }
    const std::string& Environment() const { return environment_; }
    // Played at dusk rather than by day.
    bool Dusk() const { return dusk_; }
    // Hostages run to the rescue goal (true) or walk.
    bool RescueRuns() const { return rescueRuns_; }
    int Columns() const { return columns_; }
    int Rows() const { return static_cast<int>(rows_.size()); }
    // The glyph's kind at a cell; Floor outside the grid.
    LegendEntry At(int column, int row) const;
    bool IsWall(int column, int row) const { return At(column, row).kind == MapKind::Wall; }
    // The centre of a cell at floor height.
    glm::vec3 CellCentre(int column, int row) const;
    // Every marked cell (not walls or floor), in reading order.
    const std::vector<MapPlacement>& Placements() const { return placements_; }
    std::vector<MapPlacement> PlacementsOf(MapKind kind) const;
    // The waypoints of a route, ordered as a loop around their centre.
    std::vector<glm::vec3> Route(char letter) const;
    // Half the map's extent on X and Z, in metres.
    glm::vec3 HalfExtent() const;

private:
    std::string file_;
    std::string name_;
    float cell_ = 2.0f;
    float wallHeight_ = 3.0f;
    int difficulty_ = 1;
    std::string environment_ = "forest";
    bool rescueRuns_ = true;
    bool dusk_ = false;
    std::map<char, LegendEntry> legend_;
    std::vector<std::string> rows_;
    int columns_ = 0;
    std::vector<MapPlacement> placements_;
};

}  // namespace content

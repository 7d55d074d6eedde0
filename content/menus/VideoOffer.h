#pragma once
// VideoOffer: a rewarded-video cash offer on a screen: the screen's um_WatchVideo and its
// "+500" button (a play mark beside the amount) on `parent`. The caller gives the offer its
// message panel (`_DialoguePanel`), made after the screen's other widgets so it shows over
// them.
#include <glm/vec2.hpp>
#include <string>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {
class um_WatchVideo;
}

namespace content {

class VideoOffer {
public:
    static game::um_WatchVideo& Cash(engine::World& world, engine::SceneObject& root,
                                     engine::SceneObject& parent, std::string name,
                                     glm::vec2 position);
};

}  // namespace content

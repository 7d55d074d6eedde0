#pragma once
// Named messages: a component registers handlers by name (see Component::On), and a
// sender calls every handler of that name on one object, upward through its parents, or
// down through its children. A handler takes no argument or one of the MessageArg kinds.
#include <string>
#include <variant>

namespace engine {

class SceneObject;

using MessageArg = std::variant<std::monostate, float, int, std::string, SceneObject*>;

// Whether a message that reaches no handler is an error (logged) or simply dropped.
enum class SendOptions { DontRequireReceiver, RequireReceiver };

}  // namespace engine

# Most of a translation unit's compile time goes into parsing the standard library, GLM
# and fmt. One precompiled header of those, shared by every target of ours, makes a clean
# build (CI on two cores) several times faster. Only third-party headers go in it, so
# editing our own headers never invalidates it.
add_library(dm_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(dm_pch PRIVATE dm_root glm::glm fmt::fmt spdlog::spdlog)
target_precompile_headers(dm_pch PRIVATE
  <algorithm> <array> <chrono> <cmath> <coroutine> <cstdint> <cstring> <deque> <functional>
  <iostream> <map> <memory> <optional> <set> <sstream> <string> <string_view> <unordered_map>
  <unordered_set> <utility> <variant> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp> <glm/gtx/quaternion.hpp>
  <fmt/format.h> <spdlog/spdlog.h>)

# dm_use_pch(): every C++ library and executable defined so far below `dir`.
function(dm_use_pch dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if((type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "EXECUTABLE") AND NOT t STREQUAL "dm_pch")
      target_precompile_headers(${t} REUSE_FROM dm_pch)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    dm_use_pch(${sub})
  endforeach()
endfunction()

# The level's map node: tile map, object walk, body factory, mechanisms, glass and
# its shards, and the physics debug drawing.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LoadingPhysicalMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingPhysicalMapWalk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingPhysicalMapMechanisms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingPhysicalMapGlass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingPhysicalMapDebugDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShardPolygon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectBudget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlassTatter.cpp)

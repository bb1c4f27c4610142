# The in-game interface: the tips overlay of the first level.
target_sources(game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TipsLayer.cpp)

# The level's map node: tile map, object walk and body factory.
target_sources(game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LoadingPhysicalMap.cpp)

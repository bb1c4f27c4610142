# The level selection screen.
target_sources(game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SelectScene.cpp)

# The physics debug renderer.
target_sources(game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/GLESDebugDraw.cpp)

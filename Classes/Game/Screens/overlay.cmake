# The "Paused" sign over any screen.
target_sources(game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PausedOverlay.cpp)

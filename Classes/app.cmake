target_sources(game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/GameGlobals.cpp ${CMAKE_CURRENT_LIST_DIR}/GameApplication.cpp)

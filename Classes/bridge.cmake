# The host activity bridge.
target_sources(game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/AdmobHelper.cpp)

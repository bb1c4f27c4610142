target_sources(game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/GameGlobals.cpp ${CMAKE_CURRENT_LIST_DIR}/GameApplication.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelTries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundSetting.cpp)
# The start line names the version.
target_compile_definitions(game PRIVATE CITRUS_VERSION="${PROJECT_VERSION}")

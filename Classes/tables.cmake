target_sources(game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StringUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileLoadUtil.cpp ${CMAKE_CURRENT_LIST_DIR}/CsvUtil.cpp)

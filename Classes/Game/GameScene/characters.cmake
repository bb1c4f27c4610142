target_sources(game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Orange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BulletRain.cpp ${CMAKE_CURRENT_LIST_DIR}/RayCastClosestCallback.cpp)

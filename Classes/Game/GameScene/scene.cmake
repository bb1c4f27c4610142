# The level scene chain.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameLoadingBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameTouchBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameTouchBaseContacts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameTouchBaseLasers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameTouchBaseExplosives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSceneUIBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScene.cpp)

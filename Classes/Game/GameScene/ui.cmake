# The in-game interface: the tips overlay of the first level, the new-idea cards, the
# storm bar and the outcome banners, why a drop is refused. GameSceneUIBase,
# a link of the level scene's chain, is listed with the chain in scene.cmake.
target_sources(game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TipsLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelBanners.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelCards.cpp ${CMAKE_CURRENT_LIST_DIR}/CardLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DropRefusal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HintScript.cpp ${CMAKE_CURRENT_LIST_DIR}/HintDemonstration.cpp)

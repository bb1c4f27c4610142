# The in-game interface: the tips overlay of the first level, the storm bar and the
# outcome banners. GameSceneUIBase,
# a link of the level scene's chain, is listed with the chain in scene.cmake.
target_sources(game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TipsLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelBanners.cpp)

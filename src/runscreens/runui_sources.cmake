# The HUD and its parts, and the helpers the run's screens share.
target_sources(bw_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameUILayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUILayerBars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUILayerPause.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUILayerRelive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GarageItemArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunScreenComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunScreenLinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteDigits.cpp
)

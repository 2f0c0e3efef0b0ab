# Sources of the settlement screen.
target_sources(bw_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ResultComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameResultLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameResultLayerButtons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameResultLayerPayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultLinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultRules.cpp
)

# Sources of the settlement screen.
target_sources(bw_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ResultComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameResultLayer.cpp
)

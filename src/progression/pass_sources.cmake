# Sources of the battle pass and its reward pop-up.
target_sources(bw_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PassComponents.cpp
)

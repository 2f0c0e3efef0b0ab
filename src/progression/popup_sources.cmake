# Sources of the reward and offer pop-ups.
target_sources(bw_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PopupComponents.cpp
)

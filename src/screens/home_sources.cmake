# Sources of the home screen: its frame, the showroom and the song list.
target_sources(bw_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HomeComponents.cpp
)

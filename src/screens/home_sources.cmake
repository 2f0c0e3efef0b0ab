# Sources of the home screen: its frame, the showroom and the song list.
target_sources(bw_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HomeComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomeFloorRing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomeKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomeSongItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainLayerShowroom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainLayerSongList.cpp
)

# Sources of the battle pass and its reward pop-up.
target_sources(bw_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BPRewardLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PassComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PassSongRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PassTicketLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PassTicketLevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PassTicketLinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PassTicketRewards.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PassTicketRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PassTicketSongs.cpp
)

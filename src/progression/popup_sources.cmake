# Sources of the reward and offer pop-ups.
target_sources(bw_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PopupComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupLinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowRewardLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GetWealthLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecommendUnlockLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChoiceFirstCarLayer.cpp
)

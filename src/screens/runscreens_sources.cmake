# The pre-game car setup and the garage's unlock and equip rules.
target_sources(bw_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameSetCarLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSetCarLayerGarage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSetCarLayerLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnlockRules.cpp
)

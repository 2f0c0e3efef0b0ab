# The run core: level construction, spawning, elements, run loop and scoring.
target_sources(bw_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameItemScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLayerBuild.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLayerEnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLayerLinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLayerLinksAudio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLayerLinksUi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLayerRun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLayerScore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLayerSpawn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunComponents.cpp
)

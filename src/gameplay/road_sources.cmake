# The road: time to road position, the road's own components and their registration.
target_sources(bw_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameRoadScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameRoadScriptElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GetPathBlackTunnel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GetPathPhythm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GetPathPoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RhythmScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoadComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoadLineScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoadMatrialScript.cpp
)

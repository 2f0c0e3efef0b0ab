# The player car, its contact rules and the camera's animation events.
target_sources(bw_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CameraEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarScriptDress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarScriptHealth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarScriptLinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarScriptSteer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TriggerEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TriggerEventItems.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TriggerEventRelay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TriggerEventRoad.cpp
)

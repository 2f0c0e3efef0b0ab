# The animator's share of the animation folder (the folder's CMakeLists.txt includes this file).
target_sources(bw_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Animator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorClip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorFloats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorPlayhead.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorPose.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyframeTrack.cpp
)

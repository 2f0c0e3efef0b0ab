# The tween library: easing curves, tween timelines, sequences and the tween system.
target_sources(bw_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Ease.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tween.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenCore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenLifeLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenRotationCore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenSequence.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenSequenceCore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenSystem.cpp
)

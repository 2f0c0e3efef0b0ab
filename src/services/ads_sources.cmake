# Sources of advertising.
target_sources(bw_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AdComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdBannerUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdNotices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdPageUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdUnitCycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AttributionUtil.cpp
)

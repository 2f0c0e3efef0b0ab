# The leaderboard load: a program of its own (many clients against the real server), not a Google
# Benchmark; it starts its Redis through the test fixture.
if(BEATWAY_TESTS)
  add_executable(rank_bench rank_bench.cpp)
  target_link_libraries(rank_bench PRIVATE bw_rank bw_rank_fixture)
else()
  message(STATUS "not built: rank_bench (it needs BEATWAY_TESTS for the Redis fixture)")
endif()

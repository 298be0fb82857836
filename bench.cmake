# Benchmarks (Google Benchmark), with -DCOIL_BUILD_BENCH=ON and even then
# built only when asked for:
#   cmake --build build --target coil_bench      (tools/bench.sh runs them all)
find_package(benchmark REQUIRED)

add_executable(coil_bench EXCLUDE_FROM_ALL bench/chain_bench.cpp bench/field_bench.cpp bench/operation_bench.cpp
  bench/assistant_bench.cpp)
target_link_libraries(coil_bench PRIVATE coildesign benchmark::benchmark)

# A megabyte pasted into a window and calculated with (tools/bench.sh (e)).
if(TARGET coilwindows)
  add_executable(paste_bench EXCLUDE_FROM_ALL bench/paste_bench.cpp)
  target_link_libraries(paste_bench PRIVATE coilwindows)
endif()

# Paint benchmarks: typical, freeze and stress scenes at two window sizes.
add_executable(paint_bench paint_bench.cpp)
target_link_libraries(paint_bench PRIVATE zephyrix_demo_scenes zephyrix_core Qt6::Gui benchmark::benchmark zephyrix_warnings)

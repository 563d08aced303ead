# The baselines drive libmpv and Qt Print Support themselves.
find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
target_link_libraries(bench_video PRIVATE PkgConfig::MPV Qt6::PrintSupport)

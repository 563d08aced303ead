# The bare browsers the page windows are measured against.
find_package(Qt6 REQUIRED COMPONENTS WebEngineWidgets)
target_link_libraries(bench_web PRIVATE Qt6::WebEngineWidgets)

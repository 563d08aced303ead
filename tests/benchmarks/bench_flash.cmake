# The bare page the Flash player is measured against runs in a plain
# QWebEngineView.
find_package(Qt6 REQUIRED COMPONENTS WebEngineWidgets)
target_link_libraries(bench_flash PRIVATE Qt6::WebEngineWidgets)

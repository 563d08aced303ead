target_link_libraries(test_files PRIVATE Qt6::Test)

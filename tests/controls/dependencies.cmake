target_link_libraries(test_controls PRIVATE Qt6::Test)

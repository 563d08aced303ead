target_link_libraries(test_dialogs PRIVATE Qt6::Test)

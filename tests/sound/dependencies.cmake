# The wave files of the tests are written with the sample generator's writer.
target_link_libraries(test_sound PRIVATE kiv_sample_writer Qt6::Test)

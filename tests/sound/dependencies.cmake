# The sound control on a device that mixes in real time, in a program of its
# own: the process's one sound output must not be a loopback device.
kiv_test_program(test_sound_realtime ${CMAKE_CURRENT_LIST_DIR}/realtime/*.cpp)

# The serial ports and the steady wait of the platform layer (the dialer is their user).
set(TAVRO_PLATFORM_DIR ${CMAKE_CURRENT_SOURCE_DIR}/../platform)
add_library(tavro_serial STATIC
    ${TAVRO_PLATFORM_DIR}/serial_port.cpp
    ${TAVRO_PLATFORM_DIR}/steady_wait.cpp
)
target_include_directories(tavro_serial PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
target_link_libraries(tavro_serial PUBLIC Qt6::Core)

add_gtest_executable(tavro_serial_test ${TAVRO_PLATFORM_DIR}/serial_port_test.cpp)
target_link_libraries(tavro_serial_test PRIVATE tavro_serial GTest::gtest_main util)

# The modem dialer and the call log.
add_library(tavro_dialer STATIC
    call_log.cpp
    dialer.cpp
    dialer_controller.cpp
)
target_link_libraries(tavro_dialer PUBLIC tavro_serial tavro_platform Qt6::Widgets)

add_gtest_executable(tavro_dialer_test
    call_log_test.cpp
    dialer_test.cpp
    dialer_controller_test.cpp
)
target_link_libraries(tavro_dialer_test PRIVATE tavro_shell tavro_testing util)

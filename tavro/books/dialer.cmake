# The modem dialer and the call log.
add_library(tavro_dialer STATIC
    call_log.cpp
    dialer.cpp
    dialer_view.cpp
)
target_include_directories(tavro_dialer PUBLIC ${TAVRO_INCLUDE_ROOTS}/books)
target_link_libraries(tavro_dialer PUBLIC tavro_core tavro_serial tavro_platform Qt6::Widgets)

add_gtest_executable(tavro_dialer_test
    call_log_test.cpp
    dialer_test.cpp
    dialer_view_test.cpp
)
target_link_libraries(tavro_dialer_test PRIVATE tavro_dialer tavro_testing util)

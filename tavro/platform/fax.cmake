# The fax link: the conversation with the fax program, its HylaFAX backend (sendfax) and the
# recording link the tests use.
add_library(tavro_fax STATIC ${CMAKE_CURRENT_LIST_DIR}/fax_link.cpp)
target_include_directories(tavro_fax PUBLIC ${TAVRO_INCLUDE_ROOTS}/platform)
target_link_libraries(tavro_fax PUBLIC tavro_printer Qt6::Widgets)

add_gtest_executable(tavro_fax_test ${CMAKE_CURRENT_LIST_DIR}/fax_link_test.cpp)
target_link_libraries(tavro_fax_test PRIVATE tavro_fax tavro_recording_printer tavro_testing)

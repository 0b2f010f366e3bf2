# The printer layer: the printer the print jobs draw on, its Qt backend (a system printer through
# CUPS, or a PDF file), the one-job-at-a-time guard, and the recording printer the tests check
# layouts with.
find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
# libcups takes the finished documents (libcups2-dev).
find_package(Cups REQUIRED)

set(TAVRO_PRINTER_DIR ${CMAKE_CURRENT_LIST_DIR})
add_library(tavro_printer STATIC
    ${TAVRO_PRINTER_DIR}/printer.cpp
    ${TAVRO_PRINTER_DIR}/print_session.cpp
    ${TAVRO_PRINTER_DIR}/print_spool.cpp
    ${TAVRO_PRINTER_DIR}/printer_profile.cpp
    ${TAVRO_PRINTER_DIR}/qt_printer.cpp
)
target_include_directories(tavro_printer PUBLIC ${TAVRO_INCLUDE_ROOTS}/platform)
target_link_libraries(tavro_printer PUBLIC tavro_platform Qt6::Gui Qt6::PrintSupport)
target_link_libraries(tavro_printer PRIVATE Cups::Cups)

add_library(tavro_recording_printer STATIC ${TAVRO_PRINTER_DIR}/../testing/recording_printer.cpp)
target_include_directories(tavro_recording_printer PUBLIC ${TAVRO_INCLUDE_ROOTS}/testing)
target_link_libraries(tavro_recording_printer PUBLIC tavro_printer)

add_gtest_executable(tavro_printer_test
    ${TAVRO_PRINTER_DIR}/printer_test.cpp
    ${TAVRO_PRINTER_DIR}/qt_printer_test.cpp
)
target_link_libraries(tavro_printer_test PRIVATE tavro_recording_printer tavro_testing Cups::Cups)

# Printing of the address books: the print job frame, complete reports, phone/fax listings,
# the printed entry, the print style dialog and the print commands.
include(${CMAKE_CURRENT_LIST_DIR}/../core/utilities.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../core/print_frame.cmake)

add_library(tavro_printing STATIC
    ${CMAKE_CURRENT_LIST_DIR}/complete_report.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry_printout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/phone_listing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_job.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_style_dialog.cpp
)
target_link_libraries(tavro_printing PUBLIC tavro_entries tavro_print_frame tavro_printer tavro_utilities
    Qt6::Widgets)

add_gtest_executable(tavro_printing_test
    ${CMAKE_CURRENT_LIST_DIR}/complete_report_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry_printout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/phone_listing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_commands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_pdf_test.cpp
)
target_link_libraries(tavro_printing_test PRIVATE tavro_printing tavro_recording_printer
    tavro_testing)

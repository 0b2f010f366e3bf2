# The search window with its printed list, and the export of the address books.
include(${CMAKE_CURRENT_LIST_DIR}/../core/utilities.cmake)

add_library(tavro_search STATIC
    ${CMAKE_CURRENT_LIST_DIR}/address_export.cpp
    ${CMAKE_CURRENT_LIST_DIR}/address_search.cpp
    ${CMAKE_CURRENT_LIST_DIR}/search_form.cpp
    ${CMAKE_CURRENT_LIST_DIR}/search_printout.cpp
)
target_include_directories(tavro_search PUBLIC ${TAVRO_INCLUDE_ROOTS}/books)
target_link_libraries(tavro_search PUBLIC tavro_entries tavro_printer tavro_utilities
    Qt6::Widgets)

add_gtest_executable(tavro_search_test
    ${CMAKE_CURRENT_LIST_DIR}/address_export_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/address_search_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/associates_test.cpp
)
target_link_libraries(tavro_search_test PRIVATE tavro_search tavro_import
    tavro_recording_printer tavro_testing)
target_compile_definitions(tavro_search_test PRIVATE
    TAVRO_BOOKS_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/testdata")

# The Scrivlet editor: its document, the letters from entries, its print jobs, the find dialog
# and its view.
add_library(tavro_scrivlet STATIC
    ${CMAKE_CURRENT_LIST_DIR}/scrivlet_document.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scrivlet_letters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scrivlet_print.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scrivlet_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_search.cpp
)
target_link_libraries(tavro_scrivlet PUBLIC tavro_printing tavro_entries tavro_core
    tavro_platform Qt6::Widgets)

add_gtest_executable(tavro_scrivlet_test
    ${CMAKE_CURRENT_LIST_DIR}/scrivlet_document_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scrivlet_letters_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scrivlet_print_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scrivlet_view_test.cpp
)
target_link_libraries(tavro_scrivlet_test PRIVATE tavro_scrivlet tavro_recording_printer
    tavro_testing)
target_compile_definitions(tavro_scrivlet_test PRIVATE
    TAVRO_SCRIVLET_TESTDATA="${CMAKE_CURRENT_LIST_DIR}/testdata/scrivlet")

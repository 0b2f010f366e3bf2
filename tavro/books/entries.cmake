add_library(tavro_entries STATIC
    associates.cpp
    associates_form.cpp
    book_walk.cpp
    entry.cpp
    entry_detail.cpp
    entry_dialog.cpp
    letter_file.cpp
    pim_view.cpp
)
target_include_directories(tavro_entries PUBLIC ${TAVRO_INCLUDE_ROOTS}/books)
target_link_libraries(tavro_entries PUBLIC tavro_core tavro_platform Qt6::Widgets)

add_gtest_executable(tavro_entries_test
    entry_detail_test.cpp
    entry_dialog_test.cpp
    letter_file_test.cpp
    pim_view_test.cpp
)
target_link_libraries(tavro_entries_test PRIVATE tavro_entries tavro_testing)
target_compile_definitions(tavro_entries_test PRIVATE
    TAVRO_BOOKS_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/testdata")

# The main window's frame: menu tree and tool buttons as data, menu shortcuts, status-line
# help, tool tips, clock and free memory, the calendar picture and the font dialog.
add_library(tavro_frame STATIC
    ${CMAKE_CURRENT_LIST_DIR}/calendar_file_switch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/calendar_picture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/font_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_shortcuts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/status_clock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/status_help.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tool_tips.cpp
)
target_include_directories(tavro_frame PUBLIC ${TAVRO_INCLUDE_ROOTS}/shell)
target_link_libraries(tavro_frame PUBLIC tavro_core tavro_platform Qt6::Widgets)

add_gtest_executable(tavro_frame_test
    ${CMAKE_CURRENT_LIST_DIR}/calendar_file_switch_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/font_dialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_shortcuts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_table_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/status_clock_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/status_help_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tool_tips_test.cpp
)
# The shell brings the start-up reader of the switches, for the round trips.
target_link_libraries(tavro_frame_test PRIVATE tavro_shell tavro_testing)

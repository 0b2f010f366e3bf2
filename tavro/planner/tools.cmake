# The planner's tools: the purge of old days, the printed planner page, the alarms, and the
# printer the planner windows print on.

add_library(tavro_planner_tools STATIC
    ${CMAKE_CURRENT_LIST_DIR}/alarm_form.cpp
    ${CMAKE_CURRENT_LIST_DIR}/alarm_timer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/alarms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/planner_page_print.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printer_surface.cpp
    ${CMAKE_CURRENT_LIST_DIR}/purge.cpp
    ${CMAKE_CURRENT_LIST_DIR}/purge_command.cpp
)
target_link_libraries(tavro_planner_tools PUBLIC tavro_planner_windows tavro_print_frame
    tavro_printer Qt6::Widgets)

add_gtest_executable(tavro_planner_tools_test
    ${CMAKE_CURRENT_LIST_DIR}/alarms_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/planner_page_print_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/purge_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/quick_entries_test.cpp
)
target_link_libraries(tavro_planner_tools_test PRIVATE tavro_planner_tools
    tavro_recording_printer tavro_testing)

# The planner's own windows: the week view, the Jubilora events and their editor, the events
# of today and the task list, with the printouts they make.
add_library(tavro_planner_windows STATIC
    ${CMAKE_CURRENT_LIST_DIR}/context_help.cpp
    ${CMAKE_CURRENT_LIST_DIR}/events_today_form.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ini_key_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jubilora_events.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jubilora_form.cpp
    ${CMAKE_CURRENT_LIST_DIR}/planner_dates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_surface.cpp
    ${CMAKE_CURRENT_LIST_DIR}/task_list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/task_list_form.cpp
    ${CMAKE_CURRENT_LIST_DIR}/week_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/week_view_form.cpp
)
target_link_libraries(tavro_planner_windows PUBLIC tavro_planner tavro_printer tavro_platform Qt6::Widgets)

add_gtest_executable(tavro_planner_windows_test
    ${CMAKE_CURRENT_LIST_DIR}/events_today_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jubilora_events_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/task_list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/week_view_test.cpp
)
target_link_libraries(tavro_planner_windows_test PRIVATE tavro_planner_windows tavro_testing)

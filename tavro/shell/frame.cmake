# The timers of the frame's helpers and of the trash can, with a steady clock; tests step
# them by hand.
add_library(tavro_timers STATIC ${CMAKE_CURRENT_LIST_DIR}/timer_source.cpp)
target_include_directories(tavro_timers PUBLIC ${TAVRO_INCLUDE_ROOTS}/shell)
target_link_libraries(tavro_timers PUBLIC Qt6::Core)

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
target_link_libraries(tavro_frame PUBLIC tavro_timers tavro_core tavro_platform Qt6::Widgets)

add_gtest_executable(tavro_frame_test
    ${CMAKE_CURRENT_LIST_DIR}/calendar_file_switch_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/font_dialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_shortcuts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_table_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/status_clock_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/status_help_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timer_source_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tool_tips_test.cpp
)
# The shell brings the start-up reader of the switches, for the round trips.
target_link_libraries(tavro_frame_test PRIVATE tavro_shell tavro_testing)

# Menu items and tool buttons are named by constants, so a misspelt name does not build. Each
# probe compiles one statement against the menu table with the library's include folders; the
# one spelt right must build, so that the others fail for the name alone.
function(tavro_names_probe name statement)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/names/${name}.cpp)
    file(WRITE ${source}
        "#include \"shell/menu_table.h\"\n\n"
        "void probe(const MenuTree& menus, const ToolButtons& buttons) {\n"
        "    ${statement};\n"
        "}\n")
    add_test(NAME names.${name}
        COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fPIC -fsyntax-only
            "-I$<JOIN:$<TARGET_PROPERTY:tavro_frame,INCLUDE_DIRECTORIES>,;-I>" ${source}
        COMMAND_EXPAND_LISTS)
    set_tests_properties(names.${name} PROPERTIES ENVIRONMENT "LC_ALL=C")
    if(ARGC GREATER 2)
        set_tests_properties(names.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${ARGV2}")
    endif()
endfunction()
tavro_names_probe(spelt_right
    "menus.action(MenuItem::exitmnu)->trigger(); menus.menu(MenuItem::filmnu)->clear(); buttons.button(ToolButtonId::TButton2)->click()")
tavro_names_probe(misspelt_menu_item "menus.action(MenuItem::exitmun)"
    "'exitmun' is not a member of 'MenuItem'|no member named 'exitmun' in 'MenuItem'")
tavro_names_probe(misspelt_tool_button "buttons.button(ToolButtonId::TButton40)"
    "'TButton40' is not a member of 'ToolButtonId'|no member named 'TButton40' in 'ToolButtonId'")
tavro_names_probe(item_taken_for_a_menu "menus.menu(MenuItem::exitmnu)"
    "in 'constexpr' expansion of 'MenuName\\(MenuItem::exitmnu\\)'|consteval function 'MenuName::MenuName' is not a constant expression")

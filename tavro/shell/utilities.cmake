# The small utilities of the main window: the Edit menu and the trash can, the Numerette
# calculator, the printer chooser, the Run box, the help commands and outside programs, and
# the About box. Their platform pieces (starting programs, reading the system's figures) are
# platform's tavro_system.
find_package(Qt6 REQUIRED COMPONENTS PrintSupport)

add_library(tavro_utilities_ui STATIC
    about_box.cpp
    calculator.cpp
    calculator_model.cpp
    context_help.cpp
    edit_commands.cpp
    help_commands.cpp
    outside_programs.cpp
    print_setup.cpp
    printer_list.cpp
    run_box.cpp
    trash_can.cpp
    utility_commands.cpp
)
target_include_directories(tavro_utilities_ui PUBLIC ${TAVRO_INCLUDE_ROOTS}/shell)
target_link_libraries(tavro_utilities_ui PUBLIC tavro_entries tavro_system tavro_printer tavro_timers
    tavro_platform Qt6::Widgets Qt6::PrintSupport)

add_gtest_executable(tavro_utilities_ui_test
    about_box_test.cpp
    calculator_test.cpp
    edit_commands_test.cpp
    print_setup_test.cpp
    run_box_test.cpp
    trash_can_test.cpp
    utility_commands_test.cpp
)
target_link_libraries(tavro_utilities_ui_test PRIVATE tavro_utilities_ui tavro_testing)
target_compile_definitions(tavro_utilities_ui_test PRIVATE
    TAVRO_UTILITIES_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/testdata")

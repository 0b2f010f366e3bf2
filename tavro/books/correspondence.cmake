# Faxing the selected entry and envelopes with POSTNET bar codes.
add_library(tavro_correspondence STATIC
    ${CMAKE_CURRENT_LIST_DIR}/envelope.cpp
    ${CMAKE_CURRENT_LIST_DIR}/envelope_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fax_command.cpp
    ${CMAKE_CURRENT_LIST_DIR}/postnet.cpp
)
target_link_libraries(tavro_correspondence PUBLIC tavro_printing tavro_fax Qt6::Widgets)

add_gtest_executable(tavro_correspondence_test
    ${CMAKE_CURRENT_LIST_DIR}/envelope_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fax_command_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/postnet_test.cpp
)
target_link_libraries(tavro_correspondence_test PRIVATE tavro_correspondence
    tavro_recording_printer tavro_testing)

# The import of address records from delimited text and from Access databases (libmdb).
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBMDB REQUIRED IMPORTED_TARGET libmdb)

add_library(tavro_import STATIC
    data_import.cpp
    import_records.cpp
    import_source.cpp
)
target_include_directories(tavro_import PUBLIC ${TAVRO_INCLUDE_ROOTS}/books)
target_link_libraries(tavro_import PUBLIC tavro_entries tavro_platform Qt6::Widgets
    PRIVATE PkgConfig::LIBMDB)

add_gtest_executable(tavro_import_test
    data_import_test.cpp
    import_records_test.cpp
    import_source_test.cpp
)
target_link_libraries(tavro_import_test PRIVATE tavro_import tavro_testing)
target_compile_definitions(tavro_import_test PRIVATE
    TAVRO_MDB_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/testdata/mdb")

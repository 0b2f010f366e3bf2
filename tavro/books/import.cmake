# The import of address records from delimited text and from Access databases.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBMDB REQUIRED IMPORTED_TARGET libmdb)
include(GNUInstallDirs)

add_library(tavro_import STATIC
    data_import.cpp
    import_records.cpp
    import_source.cpp
)
target_include_directories(tavro_import PUBLIC ${TAVRO_INCLUDE_ROOTS}/books)
target_link_libraries(tavro_import PUBLIC tavro_entries tavro_platform Qt6::Widgets)

# libmdb trusts the files it reads, so it runs only in this program of ours, which TAVRO starts
# for each look into a database. It is built beside the tavro executable, where TAVRO looks for
# it first; installed, it lives in libexec (the top-level install rules put it there).
add_executable(tavro-mdb-reader mdb_reader_main.cpp)
target_include_directories(tavro-mdb-reader PRIVATE ${TAVRO_INCLUDE_ROOTS}/books)
target_link_libraries(tavro-mdb-reader PRIVATE PkgConfig::LIBMDB)
set_target_properties(tavro-mdb-reader PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tavro)
# Whatever links the import needs the reader built.
add_dependencies(tavro_import tavro-mdb-reader)

add_gtest_executable(tavro_import_test
    data_import_test.cpp
    import_records_test.cpp
    import_source_test.cpp
    mdb_reader_test.cpp
)
target_link_libraries(tavro_import_test PRIVATE tavro_import tavro_testing)
target_compile_definitions(tavro_import_test PRIVATE
    TAVRO_MDB_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/testdata/mdb"
    TAVRO_MDB_READER_PROGRAM="$<TARGET_FILE:tavro-mdb-reader>")

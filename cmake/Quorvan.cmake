# Compiler settings and the function that makes a library of a folder.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOMOC_COMPILER_PREDEFINES OFF)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

# Designated initialisers leave members at their defaults on purpose.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Wnon-virtual-dtor)
# A warning fails the tests, never a user's build. GCC's optimiser sees uninitialised reads in any std::variant.
add_compile_options($<IF:$<BOOL:${QUORVAN_TESTS}>,-Werror,$<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>> -fPIC)
add_compile_definitions(QT_DISABLE_DEPRECATED_BEFORE=0x060400 QT_NO_FOREACH)

# The test build makes shared libraries, so a call against the layers fails to link.
add_link_options(LINKER:--no-undefined)

if(QUORVAN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Every library gets the fuzzer's coverage counters; only the fuzz targets get its main().
if(QUORVAN_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzz targets need clang: configure with the preset fuzz.")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# A header that changes while a file that includes it compiles leaves that object uncached: were it cached, under the
# header's new content, a later build would take an object of the old one.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
        CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

# One precompiled header for the libraries without widgets and one for all the rest. GCC accepts a precompiled
# header only under the definitions it was made with, hence the same list everywhere.
add_compile_definitions(QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB QT_TESTLIB_LIB)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")

function(quorvan_precompile name module)
    if(NOT QUORVAN_PRECOMPILE)
        return()
    endif()
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${name} PRIVATE Qt6::${module})
    target_precompile_headers(${name} PRIVATE <QDateTime> <QDir> <QObject> <QPointer> <QRegularExpression> <QSet> <QUrl>
        <any> <functional> <memory> <mutex> <optional> <stop_token> <variant> ${ARGN})
endfunction()

# quorvan_program(<name> FOR <library> SOURCES <sources>... LINK <targets>...)
# A program of our own that <library> starts through platform::HelperProcess, for work that a file from outside could
# hold for good: the program can be abandoned where a library's call cannot. It goes where a module goes.
function(quorvan_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOR" "SOURCES;LINK")
    add_executable(${name} ${arg_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE ${arg_LINK})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF
        RUNTIME_OUTPUT_DIRECTORY $<IF:$<BOOL:${BUILD_SHARED_LIBS}>,${CMAKE_LIBRARY_OUTPUT_DIRECTORY},${CMAKE_RUNTIME_OUTPUT_DIRECTORY}>)
    if(NOT QUORVAN_FUZZ)
        add_dependencies(quorvan_${arg_FOR} ${name})
    endif()
endfunction()

# Whole Qt modules would double the time of every compilation, so only the usual headers are listed.
quorvan_precompile(pch_core Core)
quorvan_precompile(pch_widgets Widgets <QAbstractItemView> <QAction> <QApplication> <QBoxLayout> <QKeyEvent> <QLabel>
    <QLineEdit> <QPainter> <QPushButton> <QToolButton>)

# quorvan_precompiled(<target> <pch_core|pch_widgets>)
# Compiles the target with those headers precompiled, unless QUORVAN_PRECOMPILE is off: then each source must include
# all that it uses, which scripts/includes checks.
function(quorvan_precompiled target headers)
    if(QUORVAN_PRECOMPILE)
        target_precompile_headers(${target} REUSE_FROM ${headers})
    endif()
endfunction()

# quorvan_library(<name> [NO_WIDGETS] [EXCLUDE <sources>...] [PUBLIC <targets>...] [PRIVATE <targets>...])
# Makes quorvan::<name> of every source below the current folder, apart from a main.cpp and those excluded.
function(quorvan_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg NO_WIDGETS "" "EXCLUDE;PUBLIC;PRIVATE")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    foreach(excluded IN LISTS arg_EXCLUDE)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()

    set(target quorvan_${name})
    add_library(${target} ${sources})
    add_library(quorvan::${name} ALIAS ${target})
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
    # AUTOMOC looks for new headers only after a CMake file has changed, so the list is made one.
    file(CONFIGURE OUTPUT sources.cmake CONTENT "# ${sources}\n")
    include(${CMAKE_CURRENT_BINARY_DIR}/sources.cmake)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC Qt6::Core ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    if(arg_NO_WIDGETS)
        quorvan_precompiled(${target} pch_core)
    else()
        target_link_libraries(${target} PUBLIC Qt6::Widgets)
        quorvan_precompiled(${target} pch_widgets)
    endif()
    set_property(GLOBAL APPEND PROPERTY QUORVAN_LIBRARIES quorvan::${name})
endfunction()

# quorvan_module(<name> FOR <library> SOURCES <sources>... LINK <targets>...)
# A large library that few windows need would slow every start, so a module of its own, libquorvan_<name>.so, links
# it and <library> loads the module when it first needs it (platform::moduleFunction). It goes beside the code that
# looks for it: the executable, or in the test build the libraries. <library> excludes the module's sources.
function(quorvan_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOR" "SOURCES;LINK")
    set(target quorvan_${name})
    add_library(${target} MODULE ${arg_SOURCES})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PRIVATE ${arg_LINK})
    set_target_properties(${target} PROPERTIES AUTOMOC OFF CXX_VISIBILITY_PRESET hidden
        LIBRARY_OUTPUT_DIRECTORY $<IF:$<BOOL:${BUILD_SHARED_LIBS}>,${CMAKE_LIBRARY_OUTPUT_DIRECTORY},${CMAKE_RUNTIME_OUTPUT_DIRECTORY}>)
    # The fuzz targets read text and never load a module, whose libraries' headers need not build with clang.
    if(NOT QUORVAN_FUZZ)
        add_dependencies(quorvan_${arg_FOR} ${target})
    endif()
endfunction()

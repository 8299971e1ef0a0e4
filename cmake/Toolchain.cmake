set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# With the base folder set, every checkout on a machine shares one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

add_compile_options(-Wall -Wextra -Werror -fno-semantic-interposition)
add_link_options(-fuse-ld=lld)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A unique symbol would pin the plug-in in memory after dlclose.
    add_compile_options(-fno-gnu-unique)
    # GCC 12 reports an overlap inside std::string's own concatenation (GCC bug 105329).
    add_compile_options(-Wno-restrict)
endif()

if(VANTREL_SANITIZERS)
    add_compile_options(-g1 -fno-omit-frame-pointer -fsanitize=${VANTREL_SANITIZERS} -fno-sanitize-recover=all)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${VANTREL_SANITIZERS})
endif()

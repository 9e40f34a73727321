# GMP's C++ classes, found by their header and libraries, so that a cross
# build finds those of its own architecture without a pkg-config for it.
# Defines the imported target Gmpxx::Gmpxx.
find_path(GMPXX_INCLUDE_DIR gmpxx.h)
find_library(GMPXX_LIBRARY gmpxx)
find_library(GMP_LIBRARY gmp)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Gmpxx REQUIRED_VARS GMPXX_INCLUDE_DIR GMPXX_LIBRARY GMP_LIBRARY)
if(Gmpxx_FOUND AND NOT TARGET Gmpxx::Gmpxx)
    add_library(Gmpxx::Gmpxx INTERFACE IMPORTED)
    target_include_directories(Gmpxx::Gmpxx INTERFACE ${GMPXX_INCLUDE_DIR})
    target_link_libraries(Gmpxx::Gmpxx INTERFACE ${GMPXX_LIBRARY} ${GMP_LIBRARY})
endif()

# Compiler warnings and sanitizers shared by every Korvex target.
add_library(korvex_options INTERFACE)
target_compile_options(korvex_options INTERFACE -Wall -Wextra)
# g++ 12 at -O3 reports impossible overlaps in std::string's inlined
# copies (GCC bug 105329); the warning says nothing about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(korvex_options INTERFACE -Wno-restrict)
endif()
if(KORVEX_WERROR)
  target_compile_options(korvex_options INTERFACE -Werror)
endif()
if(KORVEX_SANITIZE)
  target_compile_options(korvex_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(korvex_options INTERFACE -fsanitize=address,undefined)
endif()

# Compiler warnings and sanitizers shared by every Korvex target.
add_library(korvex_options INTERFACE)
target_compile_options(korvex_options INTERFACE -Wall -Wextra)
if(KORVEX_WERROR)
  target_compile_options(korvex_options INTERFACE -Werror)
endif()
if(KORVEX_SANITIZE)
  target_compile_options(korvex_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(korvex_options INTERFACE -fsanitize=address,undefined)
endif()

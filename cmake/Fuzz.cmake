# BARS_FUZZ (the "fuzz" preset, clang): every source gets libFuzzer's coverage
# instrumentation, so the fuzz targets see which paths an input reached, and fuzz/ is
# built (it also takes the instrumentation off sources with coroutines, see there).
if(NOT BARS_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "BARS_FUZZ needs clang (libFuzzer): use the fuzz preset")
endif()
add_compile_options(-fsanitize=fuzzer-no-link)

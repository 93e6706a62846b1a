# The program's start-up code laid out together, ahead of the code that start-up never
# runs: the kernel maps an executable's pages in pieces of 64 KiB around each page
# touched, so start-up code spread over the whole file kept all of it resident. Each
# function gets a section of its own, and the link places those listed in
# startup-order.ld (cmake/startup-order.sh writes it) at the front of the code.
# Release builds on Linux only: Debug and the checked build keep the compiler's layout.
option(SHOWCASE_STARTUP_LAYOUT "Lay out the start-up code first (release builds on Linux)" ON)
set(SHOWCASE_STARTUP_ORDER ${CMAKE_CURRENT_LIST_DIR}/startup-order.ld)
set(SHOWCASE_ORDERED 0)
set(showcase_layout "")
if(SHOWCASE_STARTUP_LAYOUT AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"
   AND NOT (SHOWCASE_SANITIZE OR SHOWCASE_FUZZ))
  # The linker's own script with the list included at the head of its .text: a script
  # of our own beside it (INSERT) makes a second code section, which valgrind and
  # debuggers do not read as the program's code.
  set(work ${CMAKE_BINARY_DIR}/CMakeFiles/startup-layout)
  file(WRITE ${work}/main.cpp "int main() { return 0; }\n")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${work}/main.cpp -o ${work}/main -Wl,--verbose
    OUTPUT_VARIABLE verbose ERROR_QUIET RESULT_VARIABLE failed)
  string(REGEX MATCH "\n=+\n(.*)\n=+\n" script "${verbose}")
  set(script "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "(\n  \\.text +:\n  {\n)" "\\1    INCLUDE \"${SHOWCASE_STARTUP_ORDER}\"\n" layout "${script}")
  if(NOT failed AND NOT layout STREQUAL script)
    file(WRITE ${work}/startup-layout.ld "${layout}\n")
    set(showcase_layout ${CMAKE_BINARY_DIR}/startup-layout.ld)
    file(COPY_FILE ${work}/startup-layout.ld ${showcase_layout} ONLY_IF_DIFFERENT)
    set(SHOWCASE_ORDERED $<NOT:$<CONFIG:Debug>>)
  else()
    message(STATUS "The linker's script has no .text to extend: the start-up code keeps the compiler's layout")
  endif()
endif()
add_compile_options($<${SHOWCASE_ORDERED}:-ffunction-sections>)

function(showcase_startup_order target)
  if(showcase_layout)
    target_link_options(${target} PRIVATE $<${SHOWCASE_ORDERED}:-Wl,-T${showcase_layout}>)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${SHOWCASE_STARTUP_ORDER} ${showcase_layout})
  endif()
endfunction()

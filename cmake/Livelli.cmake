# The layers of the program and the checks that keep them.
#
# Every folder of the business holds two libraries: <folder>/engine/ (business
# modules and engines: a connection and plain structs in, a result and the error
# out; Qt Core and the database layer only) and <folder>/windows/ (forms, behaviour,
# openers; no SQL). The orders below say which folder may use which: a folder uses
# the folders before it, never those after it.

# Engines: an engine uses the engines of the folders before its own.
set(MORVO_ORDINE_MOTORI core printing lookup parties articles documents stock warehouse accounting
    engineering joborders planning shopfloor exchange quality machines admin demo)
# Windows: a window uses the windows of the folders before its own, and the engines
# of those folders and of the folders before its own in the engines' order (the
# document windows open the line-entry dialog, whose engine uses the document
# computations).
set(MORVO_ORDINE_FINESTRE core printing lookup parties articles stock documents warehouse accounting
    engineering joborders planning shopfloor exchange quality machines admin demo)

define_property(GLOBAL PROPERTY MORVO_MOTORI BRIEF_DOCS "engine libraries" FULL_DOCS "engine libraries")
define_property(GLOBAL PROPERTY MORVO_SORGENTI BRIEF_DOCS "layered sources" FULL_DOCS "layered sources")

# morvo_engine(<name> DEPS ...): the library of the folder's engine/ sources.
function(morvo_engine name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/engine/*.h ${CMAKE_CURRENT_SOURCE_DIR}/engine/*.cpp)
  morvo_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY MORVO_MOTORI ${name})
  set_property(GLOBAL APPEND PROPERTY MORVO_SORGENTI ${sources})
endfunction()

# morvo_windows(<name> DEPS ... [EXTRA files]): the library of the folder's windows/ sources.
function(morvo_windows name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXTRA" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.h ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.cpp)
  morvo_library(${name} SOURCES ${sources} ${ARG_EXTRA} DEPS ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY MORVO_SORGENTI ${sources})
endfunction()

# Every library an engine links, directly or through others.
function(_morvo_chiusura target out)
  set(todo ${target})
  set(seen "")
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(TARGET ${t})
      get_target_property(libs ${t} LINK_LIBRARIES)
      get_target_property(ilibs ${t} INTERFACE_LINK_LIBRARIES)
      foreach(l IN LISTS libs ilibs)
        if(l AND NOT l MATCHES "NOTFOUND$" AND NOT l MATCHES "^\\$<")
          list(APPEND todo ${l})
        endif()
      endforeach()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The checks: no engine links Qt Widgets (configure time), and the sources keep their
# layer (build time, again whenever a source changes).
function(morvo_verifica_livelli)
  get_property(motori GLOBAL PROPERTY MORVO_MOTORI)
  foreach(m IN LISTS motori)
    _morvo_chiusura(${m} closure)
    foreach(vietato Qt6::Widgets Qt::Widgets morvo_forms morvo_report)
      if(vietato IN_LIST closure)
        message(FATAL_ERROR "The engine library ${m} links ${vietato}: an engine uses no windows, "
                            "boxes or forms (it gives its error to the window that calls it).")
      endif()
    endforeach()
  endforeach()

  get_property(sorgenti GLOBAL PROPERTY MORVO_SORGENTI)
  set(elenco ${CMAKE_BINARY_DIR}/livelli-sorgenti.txt)
  string(REPLACE ";" "\n" testo "${sorgenti}")
  file(WRITE ${elenco}.nuovo "${testo}\n")
  file(COPY_FILE ${elenco}.nuovo ${elenco} ONLY_IF_DIFFERENT)
  set(dep ${PROJECT_SOURCE_DIR}/cmake/VerificaLivelli.cmake ${elenco})
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/livelli.ok
    COMMAND ${CMAKE_COMMAND} -DRADICE=${PROJECT_SOURCE_DIR} -DELENCO=${elenco}
            "-DORDINE_MOTORI=${MORVO_ORDINE_MOTORI}" "-DORDINE_FINESTRE=${MORVO_ORDINE_FINESTRE}"
            -P ${PROJECT_SOURCE_DIR}/cmake/VerificaLivelli.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/livelli.ok
    DEPENDS ${dep} ${sorgenti}
    COMMENT "Checking that engines show nothing and windows hold no SQL"
    VERBATIM)
  add_custom_target(morvo_livelli ALL DEPENDS ${CMAKE_BINARY_DIR}/livelli.ok)
endfunction()

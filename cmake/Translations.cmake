# The program's translations. The German texts in the sources are the source
# texts; translations/<room>_<lang>.ts holds one room's translation into
# <lang>, kept in the repository. The build checks that every text shown is
# translated and that no translation is left over, and compiles all rooms'
# files of a language into one bin/translations/siravel4_<lang>.qm.
#
#   cmake --build build --target update_translations   adds new texts as unfinished
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(SIRAVEL_LANGUAGES en)
set(SIRAVEL_TRANSLATIONS_DIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations)

file(GLOB_RECURSE _tr_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/*.h)
set(_tr_check ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check-translations.py)

set(_qm_files)
foreach(_lang IN LISTS SIRAVEL_LANGUAGES)
  file(GLOB _ts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/translations/*_${_lang}.ts)
  set(_stamp ${CMAKE_CURRENT_BINARY_DIR}/translations-checked-${_lang})
  add_custom_command(OUTPUT ${_stamp}
    COMMAND ${Python3_EXECUTABLE} ${_tr_check} --lupdate $<TARGET_FILE:Qt6::lupdate>
            --source ${CMAKE_CURRENT_SOURCE_DIR} --lang ${_lang} --stamp ${_stamp}
    DEPENDS ${_tr_sources} ${_ts} ${_tr_check}
    COMMENT "Checking the ${_lang} translation"
    VERBATIM)
  set(_qm ${SIRAVEL_TRANSLATIONS_DIR}/siravel4_${_lang}.qm)
  add_custom_command(OUTPUT ${_qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SIRAVEL_TRANSLATIONS_DIR}
    COMMAND Qt6::lrelease -silent ${_ts} -qm ${_qm}
    DEPENDS ${_ts} ${_stamp}
    COMMENT "Compiling the ${_lang} translation"
    VERBATIM)
  list(APPEND _qm_files ${_qm})
  add_custom_target(update_translations_${_lang}
    COMMAND ${Python3_EXECUTABLE} ${_tr_check} --lupdate $<TARGET_FILE:Qt6::lupdate>
            --source ${CMAKE_CURRENT_SOURCE_DIR} --lang ${_lang} --update
    VERBATIM)
  list(APPEND _update_targets update_translations_${_lang})
endforeach()

add_custom_target(siravel_translations ALL DEPENDS ${_qm_files})
add_custom_target(update_translations DEPENDS ${_update_targets})
set(SIRAVEL_QM_FILES ${_qm_files})

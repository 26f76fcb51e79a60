# The layer check run on copies of real sources, each with one line added: it must
# fail on what a layer must not hold and pass the copies as they are.
# Run by ctest with RADICE (the source tree), LAVORO (a scratch folder), ORDINE_MOTORI
# and ORDINE_FINESTRE.
cmake_minimum_required(VERSION 3.25)

set(finestra joborders/windows/frmCommMN/frmCommMN.cpp)
set(motore core/engine/MdNumera.cpp)
set(esiti "")
set(n 0)

# One case: the copy of `file` with `riga` added at its end; `atteso` the text the
# check must report ("" when it must pass).
function(caso nome file riga atteso)
  math(EXPR k "${n} + 1")
  set(n ${k} PARENT_SCOPE)
  set(dir "${LAVORO}/caso${k}")
  file(REMOVE_RECURSE "${dir}")
  file(READ "${RADICE}/${file}" testo)
  file(WRITE "${dir}/${file}" "${testo}\n${riga}\n")
  file(WRITE "${dir}/elenco.txt" "${dir}/${file}\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DRADICE=${dir} -DELENCO=${dir}/elenco.txt "-DORDINE_MOTORI=${ORDINE_MOTORI}"
            "-DORDINE_FINESTRE=${ORDINE_FINESTRE}" -P ${RADICE}/cmake/VerificaLivelli.cmake
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(detto "${out}${err}")
  if(atteso STREQUAL "")
    if(NOT rc EQUAL 0)
      list(APPEND esiti "${nome}: refused a source that keeps its layer:\n${detto}")
    endif()
  else()
    string(FIND "${detto}" "${atteso}" pos)
    if(rc EQUAL 0)
      list(APPEND esiti "${nome}: passed")
    elseif(pos LESS 0)
      list(APPEND esiti "${nome}: failed without \"${atteso}\":\n${detto}")
    endif()
  endif()
  set(esiti "${esiti}" PARENT_SCOPE)
endfunction()

# Windows: SQL in any case, condition and order fragments.
caso("a window as it is" ${finestra} "" "")
caso("a tool's Select icon is no statement" ${finestra} "static const char* kFigura = \"Conferma,Select\";" "")
caso("a report formula is no SQL" ${finestra} "static const char* kFormula = \" AND {tbMov.VETTORE3} = 'X'\";" "")
caso("a lower-case update" ${finestra} "static const char* kSql = \"update tbart set quantita = 0\";" "a window holds SQL (UPDATE TBART SET")
caso("a lower-case select" ${finestra} "static const char* kSql = \"select codice from tbArticoli\";" "a window holds SQL (SELECT")
caso("a mixed-case where" ${finestra} "static const char* kSql = \"Where NUMERO = 1\";" "a window holds SQL (WHERE")
caso("a tool tip's prose with a comparison" ${finestra} "static const char* kSuggerimento = \"Evasione in DDT (Q.tà Scarico >= 0)\";" "")
caso("a diagnostic message naming a value" ${finestra} "static const char* kDiagnosi = \"[ ElabLingMod() -> Mod.%1 Cnt1 = '%2' Ref. '%3']\";" "")
caso("a column in upper case beside the prose" ${finestra} "static const char* kPezzo = \"Scarico: QTA_SCAR >= 0\";" "condition or order fragment (QTA_SCAR >= 0)")
caso("a condition piece" ${finestra} "static const char* kPezzo = \" AND TIPO <> 'L'\";" "a window writes a condition or order fragment")
caso("a comparison with a parameter" ${finestra} "static const char* kPezzo = \"numero_doc = $1\";" "condition or order fragment (NUMERO_DOC = $1)")
caso("a test for Null" ${finestra} "static const char* kPezzo = \"DATACONS IS NOT NULL\";" "condition or order fragment (DATACONS IS NOT NULL)")
caso("an order through the date function" ${finestra} "static const char* kOrdine = \"morvo.data_iso(DATACONS, %1), SQZ\";" "condition or order fragment (MORVO.DATA_ISO(")
caso("a quote written as a character" ${finestra} "static const char kApice = '\"'; static const char* kPezzo = \"stato = 0\";" "condition or order fragment (STATO = 0)")

# Engines, core/ included: nothing program-wide.
caso("a core engine as it is" ${motore} "" "")
caso("a core engine reading the program-wide state" ${motore} "#include \"core/engine/Globals.h\"" "an engine includes the program-wide state (Globals.h)")
caso("an engine reading the clock" ${motore} "static QDate oggi() { return QDate::currentDate(); }" "an engine reads the clock")
caso("an engine text in the signed-in language" ${motore} "static QString testo() { return DizionMsg(105); }" "an engine makes a text in the signed-in language")
caso("an engine text in the context's language" ${motore} "static QString testo(const ContestoDitta& d) { return DizionMsg(105, d); }" "")

if(esiti)
  list(JOIN esiti "\n" elenco)
  message(FATAL_ERROR "The layer check is wrong:\n${elenco}")
endif()
message(STATUS "${n} cases of the layer check as expected")

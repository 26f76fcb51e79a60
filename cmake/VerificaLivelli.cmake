# Checks that every engine and window source keeps its layer (cmake/Livelli.cmake):
#   engines  include no window, form or widget header, show nothing (no boxes,
#            modal windows, error reports, window registry, event pumping) and read
#            no program-wide state: year, date, today, user and language come in the
#            company context (core/ included, but for the files that are the
#            program-wide state and its doors, listed below);
#   windows  hold no SQL, in any case, and no condition or order fragment (those
#            are the engines', CondizioneSql), and open no connection of their own;
#   all      include only the folders before their own, and open a catalog through
#            the catalog door (core/engine/Catalogo.h), never by its file name.
# Run by the build with RADICE (the source tree), ELENCO (the sources, one a line),
# ORDINE_MOTORI and ORDINE_FINESTRE. Fails with every violation listed.
cmake_minimum_required(VERSION 3.25)

set(widget_headers QWidget QDialog QMessageBox QApplication QMainWindow QLabel QLineEdit QPushButton QComboBox
    QCheckBox QTableWidget QTreeWidget QProgressBar QMdiArea QToolBar QMenu QAbstractButton QGroupBox QTabWidget
    QListWidget QTextEdit QPlainTextEdit QScrollBar QSpinBox QHeaderView QStyledItemDelegate QFileDialog
    QInputDialog QStatusBar QMenuBar QToolButton QRadioButton QFrame QSplitter QScrollArea QGridLayout QVBoxLayout
    QHBoxLayout QFormLayout QStackedWidget QTableView QTreeView QListView QAbstractItemView QCompleter QDateEdit
    QCalendarWidget QSlider QtWidgets)
list(JOIN widget_headers "|" widget_rx)
set(cartelle ${ORDINE_MOTORI})
list(JOIN cartelle "|" cartelle_rx)

# The core files that are the program-wide state and its doors: the state itself, the
# context built from it, the switches loaded into it, the signed-in connections and
# catalogs, the sign-in, the dictionary and the window translation.
set(stato_programma core/engine/Globals.h core/engine/Globals.cpp core/engine/ContestoDitta.h core/engine/ContestoDitta.cpp
    core/engine/MdInterruttori.h core/engine/MdInterruttori.cpp core/engine/MdConn.cpp core/engine/Catalogo.cpp
    core/engine/MdAccesso.cpp core/engine/MdDiz.h core/engine/MdDiz.cpp core/engine/MdTraduzioni.cpp)

set(errori "")
macro(violazione file regola testo)
  list(APPEND errori "${file}: ${testo} [${regola}]")
endmacro()

file(STRINGS "${ELENCO}" sorgenti)
foreach(abs IN LISTS sorgenti)
  if(abs STREQUAL "")
    continue()
  endif()
  file(RELATIVE_PATH rel "${RADICE}" "${abs}")
  if(NOT rel MATCHES "^([a-z]+)/(engine|windows)/")
    continue()
  endif()
  set(cartella ${CMAKE_MATCH_1})
  set(parte ${CMAKE_MATCH_2})
  list(FIND ORDINE_MOTORI ${cartella} pos_motore)
  list(FIND ORDINE_FINESTRE ${cartella} pos_finestra)
  file(READ "${abs}" testo)
  # Line comments say what the code does; what they name is not code.
  string(REGEX REPLACE "//[^\n]*" "" codice "${testo}")

  # Includes: only the folders before this one, in the order of this part.
  string(REGEX MATCHALL "#include \"(${cartelle_rx})/(engine|windows)/[^\"]+\"" inclusi "${codice}")
  foreach(inc IN LISTS inclusi)
    string(REGEX MATCH "\"([a-z]+)/(engine|windows)/" _ "${inc}")
    set(c2 ${CMAKE_MATCH_1})
    set(p2 ${CMAKE_MATCH_2})
    list(FIND ORDINE_MOTORI ${c2} m2)
    list(FIND ORDINE_FINESTRE ${c2} f2)
    set(ok FALSE)
    if(parte STREQUAL "engine")
      if(p2 STREQUAL "engine" AND m2 LESS_EQUAL pos_motore)
        set(ok TRUE)
      endif()
    else()
      if(f2 LESS_EQUAL pos_finestra)
        set(ok TRUE)
      elseif(p2 STREQUAL "engine" AND m2 LESS_EQUAL pos_motore)
        set(ok TRUE)
      endif()
    endif()
    if(NOT ok)
      if(parte STREQUAL "engine" AND p2 STREQUAL "windows")
        violazione(${rel} interfaccia "an engine includes a window header (${inc})")
      else()
        violazione(${rel} livelli "includes a folder after its own (${inc})")
      endif()
    endif()
  endforeach()

  if("${codice}" MATCHES "\"[A-Za-z]+\\.mdf\"" AND NOT rel STREQUAL "core/engine/Catalogo.cpp")
    violazione(${rel} porta "opens a catalog by its file name (take it from the catalog door, core/engine/Catalogo.h)")
  endif()

  if(parte STREQUAL "engine")
    if("${codice}" MATCHES "#include [<\"](platform/forms/[^\">]+|platform/report/ReportView\\.h|(${widget_rx}))[\">]")
      violazione(${rel} interfaccia "an engine includes ${CMAKE_MATCH_1}")
    endif()
    if("${codice}" MATCHES "[^A-Za-z_](MsgBox|InputBox|ShowModal|DoEvents|SetMousePointer)[ ]*\\(")
      violazione(${rel} interfaccia "an engine calls ${CMAKE_MATCH_1}: it gives its question or error to its caller")
    endif()
    if("${codice}" MATCHES "[^A-Za-z_](CollForm|VisErr[A-Za-z]*|ErrSection)[^A-Za-z_]")
      violazione(${rel} interfaccia "an engine uses ${CMAKE_MATCH_1}: it reaches no window and reports through its result")
    endif()
    if(NOT rel IN_LIST stato_programma)
      if("${codice}" MATCHES "#include \"core/engine/(Glb[A-Za-z]*|Globals)\\.h\"")
        violazione(${rel} globali "an engine includes the program-wide state (${CMAKE_MATCH_1}.h): it is given the company context")
      endif()
      if("${codice}" MATCHES "[^A-Za-z_](ContestoDaGlobali|Catalogo::(Articoli|Moviment|Bolle|Fatture|Commesse|Produz|Clienti|Anni|Contab|ContabPN|Contratti|XImpostaz|Ditte|Dizionari|Varie|DocTransf|DellaDitta))[ ]*\\(")
        violazione(${rel} globali "an engine takes the signed-in company (${CMAKE_MATCH_1}): it is given the company context")
      endif()
      if("${codice}" MATCHES "[^A-Za-z_:]QDate::currentDate[ ]*\\(")
        violazione(${rel} globali "an engine reads the clock (QDate::currentDate): today comes in the company context (ditta.oggi())")
      endif()
      if("${codice}" MATCHES "[^A-Za-z_]DizionMsg[ ]*\\([^(),]*\\)")
        violazione(${rel} globali "an engine makes a text in the signed-in language (DizionMsg without the context): DizionMsg(n, ditta)")
      endif()
    endif()
  else()
    # The string literals, paired from the start of the file (a quote written as a
    # character is no literal's edge), compared in upper case: SQL is SQL in any case.
    string(REGEX REPLACE "'\\\\?\"'" "''" senza_car "${codice}")
    string(REGEX MATCHALL "\"([^\"\\\\\n]|\\\\.)*\"" letterali "${senza_car}")
    foreach(lit IN LISTS letterali)
      # The keywords written in upper case, or a statement's shape in any case (a
      # tool's "Select" icon is no statement).
      if(lit MATCHES "^\"(.*[^A-Za-z_])?(SELECT|INSERT INTO|DELETE FROM|UPDATE [A-Za-z_.%0-9]+ SET|WHERE|ORDER BY|GROUP BY)([^A-Za-z_].*)?\"$")
        violazione(${rel} sql "a window holds SQL (${CMAKE_MATCH_2}): its statements belong to the folder's business module in engine/")
        break()
      endif()
      set(scritto "${lit}")
      string(TOUPPER "${lit}" lit)
      if(lit MATCHES "(^\"|[^A-Z_])(SELECT [^\"]*[^A-Z_]FROM[^A-Z_]|INSERT INTO |DELETE FROM |UPDATE [A-Z_.%0-9]+ SET |WHERE [A-Z_(]|ORDER BY |GROUP BY )")
        violazione(${rel} sql "a window holds SQL (${CMAKE_MATCH_2}): its statements belong to the folder's business module in engine/")
        break()
      endif()
      if(lit MATCHES "{[A-Z_0-9]+\\.[A-Z_0-9]+}")
        continue()  # a report's selection formula is the report engine's language, not SQL
      endif()
      # A condition or order fragment: a column compared with a parameter, a quoted
      # value or a number, a test for Null, a pattern or range test, a piece that
      # starts with AND / OR, or a call of the program's SQL functions. A column is
      # written in one case; a capitalised word before a comparison is a text's prose
      # ("Q.tà Scarico >= 0", "Cnt1 = '%2'").
      set(pezzo "")
      if(scritto MATCHES "(^\"|[^A-Za-z_0-9.%])(([A-Z_][A-Z_0-9]*|[a-z_][a-z_0-9]*)[ ]*(=|<>|<=|>=)[ ]*(\\$[0-9%]|'|[0-9]))")
        string(TOUPPER "${CMAKE_MATCH_2}" pezzo)
      elseif(lit MATCHES "([A-Z_][A-Z_0-9]* IS (NOT )?NULL)")
        set(pezzo "${CMAKE_MATCH_1}")
      elseif(lit MATCHES "^\"[ ]*((AND|OR) [A-Z_(][^ ]*)")
        set(pezzo "${CMAKE_MATCH_1}")
      elseif(lit MATCHES "([A-Z_][A-Z_0-9]* (NOT )?(I?LIKE|BETWEEN) )")
        set(pezzo "${CMAKE_MATCH_1}")
      elseif(lit MATCHES "(MORVO\\.[A-Z_]+[ ]*\\()")
        set(pezzo "${CMAKE_MATCH_1}")
      endif()
      if(NOT pezzo STREQUAL "")
        violazione(${rel} sql "a window writes a condition or order fragment (${pezzo}): it belongs to the engine's condition builder (CondizioneSql)")
        break()
      endif()
    endforeach()
    if("${codice}" MATCHES "[^A-Za-z_]db::Acquire[ ]*\\(")
      violazione(${rel} sql "a window opens a connection (db::Acquire): take it from the catalog door or leave it to the engine")
    endif()
  endif()
endforeach()

if(errori)
  list(LENGTH errori n)
  list(JOIN errori "\n  " elenco)
  message(FATAL_ERROR "${n} layer violations:\n  ${elenco}")
endif()

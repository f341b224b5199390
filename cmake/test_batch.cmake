# Writes one compile of several test sources (cmake -P, with OUTPUT and SOURCES, the sources
# separated by "|"): the headers the sources include at their heads first, then each source
# inside a namespace named after its file (em3_test_cpp), so that names in one source never meet another's.
# An #include further down (a table's .def file) stays where it is.
string(REPLACE "|" ";" sources "${SOURCES}")
set(includes "")
foreach(source IN LISTS sources)
  file(READ ${source} content)
  # The head: blank lines, comments and preprocessor lines before the first line of code.
  string(REGEX MATCH "^([ \t]*(#[^\n]*|//[^\n]*|/\\*[^\n]*|\\*[^\n]*)?\n)*" head "${content}")
  string(REGEX MATCHALL "#[ \t]*include[^\n]*" lines "${head}")
  list(APPEND includes ${lines})
endforeach()
list(REMOVE_DUPLICATES includes)
set(text "// Generated from the sources below; the includes at their heads come first.\n")
foreach(line IN LISTS includes)
  string(APPEND text "${line}\n")
endforeach()
foreach(source IN LISTS sources)
  get_filename_component(name ${source} NAME)
  string(MAKE_C_IDENTIFIER ${name} name)
  string(APPEND text "\nnamespace ${name} {\n#include \"${source}\"\n}  // namespace ${name}\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")

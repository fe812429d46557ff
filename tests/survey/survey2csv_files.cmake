# Runs survey2csv on real files: the example to a file and to standard output (CR LF, byte
# for byte the committed CSV), in UTF-8 (as iconv converts the committed CSV), the help and
# the command line, a refused file, and files that cannot be read or written, each named
# with the system's reason. -DTOOL -DMAKER -DEMULATOR (empty natively) -DEXAMPLES -DWORK
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(expect what)
  if(${ARGN})
    message(STATUS "ok: ${what}")
  else()
    message(SEND_ERROR "FAILED: ${what}")
  endif()
endfunction()

# Under wine the messages are in the Japanese locale's code page: read them as UTF-8 here.
function(run_tool result_var stdout_file stderr_var)
  execute_process(COMMAND ${EMULATOR} ${TOOL} ${ARGN}
    RESULT_VARIABLE rc OUTPUT_FILE ${stdout_file} ERROR_FILE ${stdout_file}.err)
  if(EMULATOR)
    execute_process(COMMAND iconv -f CP932 -t UTF-8 ${stdout_file}.err OUTPUT_VARIABLE err)
  else()
    file(READ ${stdout_file}.err err)
  endif()
  set(${result_var} ${rc} PARENT_SCOPE)
  set(${stderr_var} "${err}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${EMULATOR} ${MAKER} ${WORK}/made.svy RESULT_VARIABLE rc)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/made.svy ${EXAMPLES}/garden.svy
  RESULT_VARIABLE differs)
expect("the committed example is what its generator makes" rc EQUAL 0 AND differs EQUAL 0)

run_tool(rc ${WORK}/stdout1.txt err ${EXAMPLES}/garden.svy ${WORK}/garden.csv)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/garden.csv ${EXAMPLES}/garden.csv
  RESULT_VARIABLE differs)
expect("FILE OUT writes the example's CSV and exits 0" rc EQUAL 0 AND differs EQUAL 0)

run_tool(rc ${WORK}/stdout2.csv err ${EXAMPLES}/garden.svy)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/stdout2.csv ${EXAMPLES}/garden.csv
  RESULT_VARIABLE differs)
expect("FILE alone writes the same bytes to standard output" rc EQUAL 0 AND differs EQUAL 0)

file(READ ${EXAMPLES}/garden.csv csv HEX)
string(REGEX MATCHALL "0d0a" crlf "${csv}")
string(REGEX MATCHALL "0a" lf "${csv}")
list(LENGTH crlf crlf_count)
list(LENGTH lf lf_count)
expect("every one of the 7 lines ends with CR LF" crlf_count EQUAL 7 AND lf_count EQUAL 7)

# The reference for --utf-8 comes from the host's iconv, not from the tool's own tables.
execute_process(COMMAND iconv -f CP932 -t UTF-8 ${EXAMPLES}/garden.csv OUTPUT_FILE ${WORK}/garden-utf8.csv
  RESULT_VARIABLE rc)
expect("iconv converts the committed CSV" rc EQUAL 0)
run_tool(rc ${WORK}/stdout-utf8.csv err --utf-8 ${EXAMPLES}/garden.svy)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/stdout-utf8.csv ${WORK}/garden-utf8.csv
  RESULT_VARIABLE differs)
expect("--utf-8 writes the CSV in UTF-8, CR LF kept" rc EQUAL 0 AND differs EQUAL 0)
run_tool(rc ${WORK}/stdout5.txt err ${EXAMPLES}/garden.svy --utf-8 ${WORK}/garden-utf8-out.csv)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/garden-utf8-out.csv ${WORK}/garden-utf8.csv
  RESULT_VARIABLE differs)
expect("--utf-8 after the files converts OUT too" rc EQUAL 0 AND differs EQUAL 0)

run_tool(rc ${WORK}/help.txt err --help)
file(READ ${WORK}/help.txt help)
expect("--help exits 0 with the usage, the options and the exit codes on standard output"
  rc EQUAL 0 AND help MATCHES "usage: survey2csv \\[--utf-8\\] FILE \\[OUT\\]" AND help MATCHES "--utf-8"
  AND help MATCHES "Exit codes:.*  0 .*  1 .*  2 .*  3 ")

foreach(arguments "" "--bogus;x.svy" "a.svy;b.csv;c.csv" "--utf-8")
  run_tool(rc ${WORK}/usage.txt err ${arguments})
  expect("\"${arguments}\" is a wrong command line: exit 2 with the usage"
    rc EQUAL 2 AND err MATCHES "usage: survey2csv")
endforeach()

file(WRITE ${WORK}/empty.svy "")
run_tool(rc ${WORK}/stdout3.txt err ${WORK}/empty.svy ${WORK}/empty.csv)
expect("an empty file is refused with exit 3" rc EQUAL 3)
expect("the refusal names the file and says why"
  err MATCHES "empty.svy refused: the file ends before its category and title")
expect("a refused file leaves no CSV file" NOT EXISTS ${WORK}/empty.csv)

# The system's reason: strerror natively; under wine the system's Japanese message (wine
# leaves out Windows' leading 指定された).
if(EMULATOR)
  set(no_such_file "(指定された)?ファイルが見つかりません")
  set(no_such_path "(指定された)?パスが見つかりません")
  set(is_a_folder "アクセスが拒否されました")
else()
  set(no_such_file "No such file or directory")
  set(no_such_path "No such file or directory")
  set(is_a_folder "Is a directory")
endif()
function(expect_failure what reason)
  expect("${what}: exit 1" rc EQUAL 1)
  expect("${what}: the message names the file and the reason \"${reason}\""
    err MATCHES "^survey2csv: cannot [a-z]+ [^\n]*${ARGN}: ${reason}")
endfunction()

run_tool(rc ${WORK}/stdout4.txt err ${WORK}/missing.svy)
expect_failure("a missing file" "${no_such_file}" "missing.svy")
run_tool(rc ${WORK}/stdout6.txt err ${WORK})
expect_failure("a folder as FILE" "${is_a_folder}" "survey2csv_files")
run_tool(rc ${WORK}/stdout7.txt err ${EXAMPLES}/garden.svy ${WORK}/no-folder/garden.csv)
expect_failure("OUT in a folder that does not exist" "${no_such_path}" "no-folder.garden.csv")
if(NOT EMULATOR)
  run_tool(rc ${WORK}/stdout8.txt err ${EXAMPLES}/garden.svy /dev/full)
  expect_failure("OUT on a full device" "No space left on device .the file is incomplete." "/dev/full")
endif()

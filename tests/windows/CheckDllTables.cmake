# Fails unless the DLL exports exactly the kit's entry points, plugMain and SetLogCallback
# (undecorated), and imports from Windows' own DLLs alone: no C++ runtime, GCC runtime, threads or
# zlib DLL may be needed beside it.
# Run as: cmake -DOBJDUMP=<objdump> -DLIBRARY=<path> -P CheckDllTables.cmake
cmake_policy(VERSION 3.22)

execute_process(COMMAND "${OBJDUMP}" -p "${LIBRARY}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not read ${LIBRARY}")
endif()

string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(exports)
set(imports)
set(inNameTable FALSE)
foreach(line IN LISTS lines)
    if(line MATCHES "DLL Name: (.+)$")
        string(STRIP "${CMAKE_MATCH_1}" dll)
        list(APPEND imports "${dll}")
    elseif(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
        set(inNameTable TRUE)
    elseif(inNameTable AND line MATCHES "^\t\\[ *[0-9]+\\] (.+)$")
        list(APPEND exports "${CMAKE_MATCH_1}")
    else()
        set(inNameTable FALSE)
    endif()
endforeach()

set(expected plugMain SetLogCallback)
list(SORT exports)
list(SORT expected)
if(NOT exports STREQUAL expected)
    message(FATAL_ERROR "${LIBRARY} exports [${exports}], expected [${expected}]")
endif()

set(systemDlls
    advapi32 comdlg32 gdi32 glu32 imm32 kernel32 msvcrt ole32 oleaut32 opengl32 rpcrt4 shell32 shlwapi
    ucrtbase user32 version winmm wininet ws2_32 wsock32)
set(foreign)
foreach(dll IN LISTS imports)
    string(TOLOWER "${dll}" name)
    string(REGEX REPLACE "\\.dll$" "" name "${name}")
    if(NOT name IN_LIST systemDlls AND NOT name MATCHES "^api-ms-win-crt-")
        list(APPEND foreign "${dll}")
    endif()
endforeach()

if(NOT imports)
    message(FATAL_ERROR "${LIBRARY}: no import table found")
endif()
if(foreign)
    message(FATAL_ERROR "${LIBRARY} needs DLLs that Windows does not have: [${foreign}]")
endif()

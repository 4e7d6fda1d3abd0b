# Writes OUTPUT, a header with the commit the sources were built from (CASCADE_COMMIT: the short
# hash, "-modified" when the working tree differs from it, "unknown" outside a git checkout).
# Run at every build; the header is rewritten only when the commit changed, so nothing
# recompiles for nothing.
execute_process(
    COMMAND git -C "${SOURCE}" rev-parse --short=12 HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
    set(commit "unknown")
else()
    execute_process(COMMAND git -C "${SOURCE}" diff --quiet HEAD -- RESULT_VARIABLE modified
                    ERROR_QUIET)
    if(modified)
        string(APPEND commit "-modified")
    endif()
endif()
file(WRITE "${OUTPUT}.new" "#pragma once\n#define CASCADE_COMMIT \"${commit}\"\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")

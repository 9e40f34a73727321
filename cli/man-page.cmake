# Writes the man page of dimenscale-cli from its own --help texts, so that
# they are kept in one place. Called at build time with
#   -DCLI=<dimenscale-cli> -DEMULATOR=<runner or empty> -DVERSION=<version> -DOUTPUT=<file>

# The help text as roff, without its usage line: the description filled in
# paragraphs, the option table as it stands.
function(roff_of help result)
    string(REGEX REPLACE "^Usage:[^\n]*\n(       [^\n]*\n)*" "" help "${help}")
    string(REPLACE "\\" "\\e" help "${help}")
    string(REPLACE "-" "\\-" help "${help}")
    string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" help "\n${help}")
    string(FIND "${help}" "\nOptions:" options)
    string(SUBSTRING "${help}" 0 ${options} description)
    string(SUBSTRING "${help}" ${options} -1 table)
    string(REGEX REPLACE "\n\n+" "\n.PP\n" description "${description}")
    set(${result} "${description}\n.PP\n.nf${table}\n.fi\n" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${EMULATOR} ${CLI} --help OUTPUT_VARIABLE plain COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${EMULATOR} ${CLI} generate --help OUTPUT_VARIABLE generate COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${EMULATOR} ${CLI} extract --help OUTPUT_VARIABLE extract COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${EMULATOR} ${CLI} clean --help OUTPUT_VARIABLE clean COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${EMULATOR} ${CLI} gradle-setup --help OUTPUT_VARIABLE gradle_setup COMMAND_ERROR_IS_FATAL ANY)
roff_of("${plain}" plain)
roff_of("${generate}" generate)
roff_of("${extract}" extract)
roff_of("${clean}" clean)
roff_of("${gradle_setup}" gradle_setup)
file(WRITE "${OUTPUT}" ".TH DIMENSCALE\\-CLI 1 \"\" \"dimenscale ${VERSION}\" \"User Commands\"
.SH NAME
dimenscale\\-cli \\- scales the dimension resources of Android apps
.SH SYNOPSIS
.B dimenscale\\-cli
[\\-\\-decimal\\-separator C] \\-f FACTOR \\-o OUTPUT INPUT
.br
.B dimenscale\\-cli generate
[options] RES...
.br
.B dimenscale\\-cli extract
[\\-\\-write] [RES...]
.br
.B dimenscale\\-cli clean
[RES...]
.br
.B dimenscale\\-cli gradle\\-setup
[PROJECT]
.SH DESCRIPTION
${plain}.SH GENERATE
${generate}.SH EXTRACT
${extract}.SH CLEAN
${clean}.SH GRADLE-SETUP
${gradle_setup}.SH EXIT STATUS
0 on success, 1 when a file or a value is wrong (or, with \\-\\-check, something is to be done; for extract
without \\-\\-write, a literal size is there), 2 on a usage error.
")

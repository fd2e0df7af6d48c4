# Installs the built project into a fresh folder (MODE install: cmake --install; MODE deb: the
# Debian package, unpacked) and checks what a desktop and its users rely on.
#   cmake -DMODE=install|deb -DBUILD_DIR=... -DWORK_DIR=... -DDESKTOP_FILE_VALIDATE=...
#         -DAPPSTREAMCLI=... -DPDFTOTEXT=... -DDPKG_DEB=... -DLINTIAN=... -DMAN=... -DBASH=...
#         -DVERSION=... -DTEST_DATA=... -P CheckInstall.cmake

function(fail message)
    message(FATAL_ERROR "${message}")
endfunction()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        fail("${ARGN}\nexit status ${result}\n${out}${err}")
    endif()
    set(RUN_OUTPUT "${out}" PARENT_SCOPE)
    set(RUN_ERRORS "${err}" PARENT_SCOPE)
endfunction()

function(expect_contains text fragment what)
    string(FIND "${text}" "${fragment}" at)
    if(at EQUAL -1)
        fail("${what} lacks \"${fragment}\":\n${text}")
    endif()
endfunction()

foreach(tool DESKTOP_FILE_VALIDATE APPSTREAMCLI PDFTOTEXT MAN BASH)
    if(NOT ${tool})
        fail("${tool} not found: run scripts/deps")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
if(MODE STREQUAL "install")
    set(root "${WORK_DIR}/prefix")
    run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${root}")
elseif(MODE STREQUAL "deb")
    if(NOT DPKG_DEB)
        fail("dpkg-deb not found")
    endif()
    run("${CMAKE_CPACK_COMMAND}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake"
        -B "${WORK_DIR}/package")
    file(GLOB packages "${WORK_DIR}/package/pixmora_*.deb")
    list(LENGTH packages count)
    if(NOT count EQUAL 1)
        fail("expected one package, found: ${packages}")
    endif()
    run("${DPKG_DEB}" --field "${packages}" Package Version Depends)
    expect_contains("${RUN_OUTPUT}" "Package: pixmora" "the package control")
    expect_contains("${RUN_OUTPUT}" "Version: ${VERSION}" "the package control")
    foreach(dependency libqt6widgets6 libqscintilla2-qt6 libqt6svg6)
        expect_contains("${RUN_OUTPUT}" "${dependency}" "the package's Depends")
    endforeach()
    # Errors fail the check; warnings and notes are printed by the tool but let it pass.
    if(NOT LINTIAN)
        fail("lintian not found: run scripts/deps")
    endif()
    run("${LINTIAN}" --fail-on error "${packages}")
    run("${DPKG_DEB}" --extract "${packages}" "${WORK_DIR}/unpacked")
    set(root "${WORK_DIR}/unpacked/usr")
else()
    fail("MODE must be install or deb")
endif()

# Every installed file: where it lies and what it is.
set(expected
    "bin/pixmora-cli|program"
    "bin/pixmora|link"
    "libexec/pixmora/pixmora|program"
    "libexec/pixmora/pixmora-cli-graphics|program"
    "libexec/pixmora/help.pdf|file"
    "libexec/pixmora/help/help.md|file"
    "libexec/pixmora/help/step-show.png|file"
    "share/applications/pixmora.desktop|file"
    "share/icons/hicolor/scalable/apps/pixmora.svg|file"
    "share/metainfo/org.pixmora.Pixmora.metainfo.xml|file"
    "share/man/man1/pixmora.1.gz|file"
    "share/man/man1/pixmora-cli.1.gz|file"
    "share/bash-completion/completions/pixmora-cli|file"
    "share/doc/pixmora/copyright|file"
    "share/doc/pixmora/changelog.gz|file")
foreach(entry IN LISTS expected)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 path)
    list(GET entry 1 kind)
    set(full "${root}/${path}")
    if(kind STREQUAL "link")
        if(NOT IS_SYMLINK "${full}")
            fail("${path} is not a link")
        endif()
    elseif(NOT EXISTS "${full}" OR IS_DIRECTORY "${full}" OR IS_SYMLINK "${full}")
        fail("${path} is missing")
    endif()
    if(kind STREQUAL "program")
        file(READ "${full}" head LIMIT 4 HEX)
        if(NOT head STREQUAL "7f454c46")
            fail("${path} is not a program")
        endif()
    endif()
endforeach()

# The window opens help.pdf from the folder of its real executable; the link in bin/ must lead
# there, also when the prefix is moved.
file(REAL_PATH "${root}/bin/pixmora" program)
file(REAL_PATH "${root}/libexec/pixmora/pixmora" expectedProgram)
if(NOT program STREQUAL expectedProgram)
    fail("bin/pixmora leads to ${program}")
endif()
file(READ_SYMLINK "${root}/bin/pixmora" linkTarget)
if(IS_ABSOLUTE "${linkTarget}")
    fail("bin/pixmora is an absolute link: ${linkTarget}")
endif()

run("${root}/bin/pixmora-cli" --version)
if(NOT RUN_OUTPUT STREQUAL "pixmora-cli ${VERSION}\n")
    fail("installed pixmora-cli --version says: ${RUN_OUTPUT}")
endif()

# pixmora-cli hands import, export and render over to pixmora-cli-graphics in the private
# folder: a font file imported, the source exported to BDF and drawn, without a word on
# standard error.
function(run_quietly)
    run(${ARGN})
    if(NOT RUN_ERRORS STREQUAL "")
        fail("${ARGN}\nwrote to standard error:\n${RUN_ERRORS}")
    endif()
endfunction()
run_quietly("${root}/bin/pixmora-cli" import "${TEST_DATA}/fonts/misc-fixed_5x7.bdf"
            --range 65-66 -o "${WORK_DIR}/font.h")
file(READ "${WORK_DIR}/font.h" text)
expect_contains("${text}" "const unsigned char" "the imported source")
run_quietly("${root}/bin/pixmora-cli" export "${WORK_DIR}/font.h" --header --to bdf
            -o "${WORK_DIR}/font.bdf")
file(READ "${WORK_DIR}/font.bdf" text)
expect_contains("${text}" "CHARS 2\n" "the exported BDF")
run_quietly("${root}/bin/pixmora-cli" render "${WORK_DIR}/font.h" --header
            -o "${WORK_DIR}/sheet.png")
file(READ "${WORK_DIR}/sheet.png" head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
    fail("the rendered sheet is not a PNG picture")
endif()

set(desktop "${root}/share/applications/pixmora.desktop")
run("${DESKTOP_FILE_VALIDATE}" "${desktop}")
file(READ "${desktop}" text)
foreach(line "Exec=pixmora %f" "Icon=pixmora"
             "MimeType=text/x-csrc;text/x-chdr;text/x-c++src;text/plain;")
    expect_contains("${text}" "\n${line}\n" "pixmora.desktop")
endforeach()

set(metainfo "${root}/share/metainfo/org.pixmora.Pixmora.metainfo.xml")
run("${APPSTREAMCLI}" validate --no-net "${metainfo}")
file(READ "${metainfo}" text)
expect_contains("${text}" "<launchable type=\"desktop-id\">pixmora.desktop</launchable>"
                "the metainfo")
expect_contains("${text}" "<release version=\"${VERSION}\"" "the metainfo")
expect_contains("${text}" "<project_license>GPL-3.0-or-later</project_license>" "the metainfo")

# Each manual page formats without a complaint and shows the synopsis of the program's own
# --help, from which it was made.
foreach(program pixmora pixmora-cli)
    set(page "${root}/share/man/man1/${program}.1.gz")
    # Wide enough that no synopsis line wraps; blanks are compared as one all the same.
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env MANWIDTH=250 LC_ALL=C.UTF-8
                            "${MAN}" --warnings -l "${page}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE manText ERROR_VARIABLE manErrors)
    if(NOT result EQUAL 0 OR NOT manErrors STREQUAL "")
        fail("man -l ${page}: exit status ${result}\n${manErrors}")
    endif()
    if(program STREQUAL "pixmora")
        set(executable "${root}/libexec/pixmora/pixmora")
    else()
        set(executable "${root}/bin/pixmora-cli")
    endif()
    run("${executable}" --help)
    string(REGEX MATCHALL "(Usage:|  or:) +[^\n]+" synopsis "${RUN_OUTPUT}")
    list(LENGTH synopsis count)
    if(count LESS 2)
        fail("${program} --help shows no synopsis:\n${RUN_OUTPUT}")
    endif()
    string(REGEX REPLACE "[ \n]+" " " manText "${manText}")
    foreach(line IN LISTS synopsis)
        string(REGEX REPLACE "^(Usage:|  or:) +" "" line "${line}")
        string(REGEX REPLACE " +" " " line "${line}")
        expect_contains("${manText}" "${line}" "${program}(1)")
    endforeach()
endforeach()

# The completion script loads into bash and registers itself for pixmora-cli.
run("${BASH}" -c "source '${root}/share/bash-completion/completions/pixmora-cli' && complete -p pixmora-cli")
expect_contains("${RUN_OUTPUT}" "complete -F _pixmora_cli pixmora-cli" "the completion script")
# It completes a layout name after --format from the installed program's own help, as bash
# does on Tab after "pixmora-cli info --format g".
set(complete_layout [=[
source /usr/share/bash-completion/bash_completion
source "$1/share/bash-completion/completions/pixmora-cli"
COMP_WORDS=("$1/bin/pixmora-cli" info --format g)
COMP_CWORD=3
COMP_LINE="${COMP_WORDS[*]}"
COMP_POINT=${#COMP_LINE}
_pixmora_cli
echo "[${COMPREPLY[*]}]"
]=])
run("${BASH}" -c "${complete_layout}" complete "${root}")
foreach(layout gfx glcd)
    expect_contains("${RUN_OUTPUT}" "${layout}" "completing a layout name")
endforeach()
string(FIND "${RUN_OUTPUT}" "classic" at)
if(NOT at EQUAL -1)
    fail("completing \"g\" offers a layout that does not start with it: ${RUN_OUTPUT}")
endif()

file(READ "${root}/share/doc/pixmora/copyright" text)
expect_contains("${text}" "License: GPL-3+" "the copyright file")

run("${PDFTOTEXT}" -enc UTF-8 "${root}/libexec/pixmora/help.pdf" -)
foreach(heading "Pixmora — справка" "Формат шрифта" "Команды панели инструментов"
                "Генерация исходного кода" "Файл настроек" "Командная строка")
    expect_contains("${RUN_OUTPUT}" "${heading}" "help.pdf")
endforeach()

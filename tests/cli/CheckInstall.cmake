# Installs the built project into a fresh folder (MODE install: cmake --install; MODE deb: the
# Debian package, unpacked) and checks what a desktop and its users rely on.
#   cmake -DMODE=install|deb -DBUILD_DIR=... -DWORK_DIR=... -DDESKTOP_FILE_VALIDATE=...
#         -DAPPSTREAMCLI=... -DPDFTOTEXT=... -DDPKG_DEB=... -DVERSION=... -P CheckInstall.cmake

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
endfunction()

function(expect_contains text fragment what)
    string(FIND "${text}" "${fragment}" at)
    if(at EQUAL -1)
        fail("${what} lacks \"${fragment}\":\n${text}")
    endif()
endfunction()

foreach(tool DESKTOP_FILE_VALIDATE APPSTREAMCLI PDFTOTEXT)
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
    "libexec/pixmora/help.pdf|file"
    "share/applications/pixmora.desktop|file"
    "share/icons/hicolor/scalable/apps/pixmora.svg|file"
    "share/metainfo/org.pixmora.Pixmora.metainfo.xml|file")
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

run("${PDFTOTEXT}" -enc UTF-8 "${root}/libexec/pixmora/help.pdf" -)
foreach(heading "Pixmora — справка" "Формат шрифта" "Команды панели инструментов"
                "Генерация исходного кода" "Файл настроек" "Командная строка")
    expect_contains("${RUN_OUTPUT}" "${heading}" "help.pdf")
endforeach()

# Installs the build into a scratch prefix and checks that a desktop gets the
# two programs, the desktop entry, the metainfo, the icon in every hicolor
# size, the manual pages, the shell completion and the sample collection.
# Usage: cmake -DBUILD_DIR=... -DPREFIX=... -P install_check.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(id io.github.volscout.volscout)
foreach(file bin/volscout bin/volscout-find
             share/metainfo/${id}.metainfo.xml
             share/icons/hicolor/scalable/apps/volscout.svg
             share/man/man1/volscout.1 share/man/man1/volscout-find.1
             share/man/man5/volscout.cfg.5
             share/bash-completion/completions/volscout-find
             share/zsh/vendor-completions/_volscout-find
             share/fish/vendor_completions.d/volscout-find.fish
             share/volscout/sample/VOLSCOUT.CFG share/volscout/sample/index.htm)
    if(NOT EXISTS "${PREFIX}/${file}" OR IS_DIRECTORY "${PREFIX}/${file}")
        message(FATAL_ERROR "${file} was not installed")
    endif()
endforeach()

set(entry "${PREFIX}/share/applications/${id}.desktop")
if(NOT EXISTS "${entry}")
    message(FATAL_ERROR "no desktop entry ${id}.desktop")
endif()
file(READ "${entry}" text)
foreach(line "Desktop Entry]" "Type=Application" "Exec=volscout %f" "Icon=volscout")
    string(FIND "${text}" "${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the desktop entry lacks the line \"${line}\"")
    endif()
endforeach()

# Each PNG is a square of the size its folder names: width and height are
# the two big-endian words after the signature and the IHDR chunk's head.
foreach(size 16 22 24 32 48 64 128 256)
    set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/volscout.png")
    if(NOT EXISTS "${icon}")
        message(FATAL_ERROR "no ${size}x${size} icon in the hicolor theme")
    endif()
    file(READ "${icon}" head LIMIT 24 HEX)
    string(SUBSTRING "${head}" 32 16 dimensions)
    math(EXPR expected "(${size} << 32) | ${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" expected "${expected}")
    string(LENGTH "${expected}" length)
    math(EXPR padding "16 - ${length}")
    string(REPEAT "0" ${padding} zeros)
    if(NOT dimensions STREQUAL "${zeros}${expected}")
        message(FATAL_ERROR "the ${size}x${size} icon has the dimensions ${dimensions} (hex)")
    endif()
endforeach()

# The installed tree as a software centre reads it: metainfo, the desktop
# entry it launches and the icon, together.
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --no-net --no-color "${PREFIX}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "appstreamcli validate-tree:\n${output}")
    endif()
endif()
file(REMOVE_RECURSE "${PREFIX}")

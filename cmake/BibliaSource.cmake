# The Bíblia Livre source text, when it is not beside the project: the
# translators' repository at one pinned commit, downloaded at configure time
# and checked before it is used. The check is over the 66 book files
# themselves (their names and SHA-256), so that it does not depend on how
# the host packs the archive.
set(ORVALEN_BIBLIA_COMMIT "a315a15e9f4d01883b62206fe441d57762f126b3")  # "Versão 2025.1.0."
set(ORVALEN_BIBLIA_URL "https://github.com/blivre/BibliaLivre/archive/${ORVALEN_BIBLIA_COMMIT}.tar.gz"
    CACHE STRING "Where the pinned Bíblia Livre release is downloaded from when no source folder is found")
set(ORVALEN_BIBLIA_TR_SHA256 "f9bb4a4f546d650a87580889a8d30a2eed6944d0e185f73141bae1b2014e56b1")

# SHA-256 over "name sha256" lines of every tr/*.txt, in name order.
function(orvalen_tr_digest dir out)
  file(GLOB _files RELATIVE "${dir}" "${dir}/*.txt")
  list(SORT _files)
  set(_lines "")
  foreach(_f IN LISTS _files)
    file(SHA256 "${dir}/${_f}" _h)
    string(APPEND _lines "${_f} ${_h}\n")
  endforeach()
  string(SHA256 _digest "${_lines}")
  set(${out} "${_digest}" PARENT_SCOPE)
endfunction()

# Downloads, unpacks and checks the pinned release into the build folder;
# sets `out` to the folder that holds tr/.
function(orvalen_fetch_biblia out)
  set(_root "${CMAKE_BINARY_DIR}/biblia-livre")
  set(_archive "${_root}/${ORVALEN_BIBLIA_COMMIT}.tar.gz")
  set(_tree "${_root}/fonte")
  if(NOT EXISTS "${_tree}/.conferido")
    file(REMOVE_RECURSE "${_tree}")
    file(MAKE_DIRECTORY "${_root}")
    message(STATUS "Downloading the Bíblia Livre source text from ${ORVALEN_BIBLIA_URL}")
    file(DOWNLOAD "${ORVALEN_BIBLIA_URL}" "${_archive}" STATUS _status TIMEOUT 120 INACTIVITY_TIMEOUT 30)
    list(GET _status 0 _code)
    if(NOT _code EQUAL 0)
      list(GET _status 1 _why)
      file(REMOVE "${_archive}")
      message(FATAL_ERROR
        "The Bíblia Livre source text is not beside the project, and downloading it failed:\n"
        "  ${ORVALEN_BIBLIA_URL}\n  (${_why})\n"
        "Without a network: get the translators' repository at commit ${ORVALEN_BIBLIA_COMMIT} on another "
        "machine, and either place its folder textos/f4 beside the project as ../shared/data/biblia-livre "
        "(the folder holding tr/), or name that folder with -DORVALEN_BIBLIA_SOURCE=/path, or name a copy of "
        "the archive with -DORVALEN_BIBLIA_URL=file:///path/to/archive.tar.gz.")
    endif()
    file(ARCHIVE_EXTRACT INPUT "${_archive}" DESTINATION "${_tree}")
    file(GLOB_RECURSE _gen "${_tree}/gen.txt")
    list(FILTER _gen INCLUDE REGEX "/textos/f4/tr/gen.txt$")
    if(NOT _gen)
      message(FATAL_ERROR "The downloaded archive ${_archive} holds no textos/f4/tr/gen.txt: it is not the Bíblia Livre's.")
    endif()
    list(GET _gen 0 _gen)
    get_filename_component(_tr "${_gen}" DIRECTORY)
    orvalen_tr_digest("${_tr}" _digest)
    if(NOT _digest STREQUAL ORVALEN_BIBLIA_TR_SHA256)
      file(REMOVE_RECURSE "${_tree}")
      message(FATAL_ERROR
        "The downloaded Bíblia Livre text is not the pinned release (commit ${ORVALEN_BIBLIA_COMMIT}):\n"
        "  SHA-256 of its book files ${_digest}\n  expected                  ${ORVALEN_BIBLIA_TR_SHA256}\n"
        "It is not used. Check -DORVALEN_BIBLIA_URL=\"${ORVALEN_BIBLIA_URL}\".")
    endif()
    get_filename_component(_src "${_tr}" DIRECTORY)
    file(WRITE "${_tree}/.conferido" "${_src}")
  endif()
  file(READ "${_tree}/.conferido" _src)
  set(${out} "${_src}" PARENT_SCOPE)
endfunction()

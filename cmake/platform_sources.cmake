# A source whose name ends in _posix or _windows (before .cpp or _test.cpp) holds one platform's
# side of its calls into the system: keeps those of the platform being built for.
function(xrv_keep_own_platform list_var)
  if(WIN32)
    list(FILTER ${list_var} EXCLUDE REGEX "_posix(_test)?\\.cpp$")
  else()
    list(FILTER ${list_var} EXCLUDE REGEX "_windows(_test)?\\.cpp$")
  endif()
  set(${list_var} ${${list_var}} PARENT_SCOPE)
endfunction()

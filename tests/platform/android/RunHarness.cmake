# Runs the JVM harness (harness.AndroidHarness) against the native library and
# checks, besides its own checks, that the library's start line reached the log
# (the Linux build's log is stderr). Called by ctest with -DJAVA, -DCLASSES,
# -DLIBRARY_DIR, -DASSETS, -DSCRATCH and -DPRELOAD (the sanitizer runtimes, or nothing).
file(REMOVE_RECURSE "${SCRATCH}")
set(env)
if(PRELOAD)
  # The JVM catches SIGSEGV on purpose (null checks, safepoints): ASan leaves it alone.
  # NOTE: the leak checker cannot stop a running JVM's threads at exit (it crashes
  # trying); the library's code is leak-checked in the other test programs.
  set(env env "LD_PRELOAD=${PRELOAD}" "ASAN_OPTIONS=handle_segv=0:detect_leaks=0")
endif()
execute_process(
  COMMAND ${env} "${JAVA}" -Xrs -Xmx128m -XX:+UseSerialGC -Djava.library.path=${LIBRARY_DIR}
    -cp "${CLASSES}" harness.AndroidHarness "${ASSETS}" "${SCRATCH}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message("${err}")
  message(FATAL_ERROR "the harness failed (${rc})")
endif()
if(NOT err MATCHES "debug: \\[main\\] [^\n]*starting")
  message("${err}")
  message(FATAL_ERROR "the start line did not reach the log")
endif()
file(REMOVE_RECURSE "${SCRATCH}")

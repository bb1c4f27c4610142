# Decides CITRUS_JNI_ENABLED from CITRUS_JNI (ON, OFF or AUTO: on when a JDK is
# found). On a desktop the JDK whose javac is on the path (Debian's openjdk-17
# from scripts/setup) gives JNI_INCLUDE_DIRS, JAVA_JVM_LIBRARY and
# Java_JAVAC_EXECUTABLE, for the engine's JNI access and the bridge tests.
# Android's NDK has the headers itself.
include_guard(GLOBAL)
set(CITRUS_JNI AUTO CACHE STRING "The Java bridge: ON, OFF, or AUTO (on when a JDK is found)")
set_property(CACHE CITRUS_JNI PROPERTY STRINGS AUTO ON OFF)

set(CITRUS_JNI_ENABLED OFF)
if(ANDROID)
  set(CITRUS_JNI_ENABLED ON)
elseif(CITRUS_JNI)  # ON, AUTO (any other true word too)
  find_package(Java 17 COMPONENTS Development QUIET)
  if(Java_JAVAC_EXECUTABLE AND NOT JAVA_HOME)
    # FindJNI looks under JAVA_HOME; take it from the javac we found so that the
    # headers, libjvm and javac all come from one JDK.
    get_filename_component(citrus_javac "${Java_JAVAC_EXECUTABLE}" REALPATH)
    get_filename_component(citrus_jdk "${citrus_javac}" DIRECTORY)
    get_filename_component(citrus_jdk "${citrus_jdk}" DIRECTORY)
    set(JAVA_HOME "${citrus_jdk}")
  endif()
  if(Java_JAVAC_EXECUTABLE)
    find_package(JNI QUIET COMPONENTS JVM)
  endif()
  if(Java_JAVAC_EXECUTABLE AND JNI_FOUND)
    set(CITRUS_JNI_ENABLED ON)
  elseif(CITRUS_JNI STREQUAL "AUTO")
    message(STATUS "No JDK found: the Java bridge is left out (calls into the host do nothing)")
  else()
    message(FATAL_ERROR "CITRUS_JNI is ON but no JDK was found: install openjdk-17-jdk-headless "
                        "(scripts/setup) or configure with -DCITRUS_JNI=OFF")
  endif()
endif()

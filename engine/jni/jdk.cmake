# Finds the JDK whose javac is on the path (Debian's openjdk-17 from
# scripts/setup): sets JNI_INCLUDE_DIRS, JAVA_JVM_LIBRARY and
# Java_JAVAC_EXECUTABLE. Shared by the engine's JNI access and the bridge tests.
include_guard(DIRECTORY)
find_package(Java 17 COMPONENTS Development)
if(Java_JAVAC_EXECUTABLE AND NOT JAVA_HOME)
  # FindJNI looks under JAVA_HOME; take it from the javac we found so that the
  # headers, libjvm and javac all come from one JDK.
  get_filename_component(citrus_javac "${Java_JAVAC_EXECUTABLE}" REALPATH)
  get_filename_component(citrus_jdk "${citrus_javac}" DIRECTORY)
  get_filename_component(citrus_jdk "${citrus_jdk}" DIRECTORY)
  set(JAVA_HOME "${citrus_jdk}")
endif()
find_package(JNI COMPONENTS JVM)
if(NOT JNI_FOUND)
  message(FATAL_ERROR "JNI headers not found: install openjdk-17-jdk-headless (scripts/setup)")
endif()

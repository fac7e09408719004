@echo off
rem corvella-new NAME: starts a new Corvella game in the folder NAME.
rem The work is done by corvella-new.cmake, run by CMake.
cmake -P "%~dp0..\share\corvella\corvella-new.cmake" %*

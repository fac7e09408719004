#!/bin/sh
# The program of the headless backend alone imports none of the system's
# calls for sockets, spawning programs or files: the backend makes none.
set -eu
program=$1
imports=$(nm -D --undefined-only "$program" | awk '{print $NF}' | sed 's/@.*//')
found=$(printf '%s\n' "$imports" | grep -E -x \
  'socket|connect|getaddrinfo|send|recv|poll|fork|vfork|execve|execvp|posix_spawnp?|system|popen|open|open64|openat|fopen|fopen64|stat|stat64|mkdir|unlink|rename|dlopen|readlink' || true)
if [ -n "$found" ]; then
  echo "the headless backend alone imports calls of the system:"
  echo "$found"
  exit 1
fi
echo "headless alone: no sockets, spawning or files among $(printf '%s\n' "$imports" | wc -l) imports"

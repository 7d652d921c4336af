#!/usr/bin/env bash
# Runs an end-to-end test with a real screen reader, and once more if it
# fails: the screen reader, not the program, now and then drops an event
# under load or the sanitizers' slowness. A fault of the program fails both
# runs; a retry is said in the output.
"$@" && exit 0
echo "retry_once: the first run failed; running it once more"
exec "$@"
